// Decoding a 1920 x 1080 picture with per-pixel alpha as PNG, JPEG and KCG (stored, split on
// one thread, split on two workers), beside libpng's and libjpeg-turbo's own decoding of the
// same files into plain buffers.

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "bench_images.h"
#include "core/worker_pool.h"
#include "graphics/image_decode.h"
#include "graphics/image_worker_jobs.h"
#include "kcg_writer.h"
#include "platform/ui/message_box.h"

namespace {

struct Files {
    std::vector<uint8_t> mPng, mJpeg, mKcgStored, mKcgSplit;
};

// Encodes in two passes: with no buffer the first call only reports the size needed, and the
// second writes into a buffer of that size.
std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& bgra) {
    png_image image;
    // libpng's simplified interface expects the record zeroed, with the version set, before the
    // first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = kBenchWidth;
    image.height = kBenchHeight;
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, bgra.data(), 0, nullptr);
    std::vector<uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, bgra.data(), 0, nullptr);
    out.resize(size);
    return out;
}

// Drops alpha, since only three colour components are encoded. A fatal error does not return to
// this function: the standard handler prints a message and ends the process.
std::vector<uint8_t> EncodeJpeg(const std::vector<uint8_t>& bgra) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 the library allocates the output itself and enlarges it as
    // needed; the caller must release it with free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = kBenchWidth;
    info.image_height = kBenchHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Comes after in_color_space, from which the defaults are derived, and before the quality,
    // which it would otherwise reset.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<uint8_t> row(kBenchWidth * 3);
    while (info.next_scanline < info.image_height) {
        const uint8_t* in = bgra.data() + static_cast<size_t>(info.next_scanline) * kBenchWidth * 4;
        for (int32_t x = 0; x < kBenchWidth; ++x) {
            // B, G, R, A becomes R, G, B: pixel 1 takes bytes 6, 5 and 4 into row bytes 3, 4 and
            // 5.
            row[x * 3u] = in[x * 4u + 2];
            row[x * 3u + 1] = in[x * 4u + 1];
            row[x * 3u + 2] = in[x * 4u];
        }
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&info, &rows, 1);
    }
    jpeg_finish_compress(&info);
    // Copied only after jpeg_finish_compress, which writes out the last bytes and sets buffer and
    // size.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

const Files& BenchFiles() {
    // Encoded once, on first use. For the engine's runs that happens while the arguments of
    // EngineDecode are evaluated, so the worker jobs are registered before it starts the pool.
    static const Files files = [] {
        SetUpGraphicsForBench();
        ui::SetHeadless(true);
        RegisterImageWorkerJobs();
        const std::vector<uint8_t> picture = BenchPicture(AlphaContent::kSprite, 3);
        return Files{EncodePng(picture), EncodeJpeg(picture),
                     EncodeKcg(picture.data(), kBenchWidth, kBenchHeight, KcgStorage::kStored),
                     EncodeKcg(picture.data(), kBenchWidth, kBenchHeight, KcgStorage::kSplit)};
    }();
    return files;
}

// type picks the decoder: the callers pass 2 for PNG, 3 for JPEG and 8 for KCG. The pool is
// started and stopped outside the loop, so thread start-up is not timed.
void EngineDecode(benchmark::State& state, const std::vector<uint8_t>& file, uint8_t type, int32_t workers) {
    StartWorkerPool(workers);
    ImageData image;
    for (auto _ : state) {
        if (DecodeImageBytes(image, type, file, "bench") != 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.mPixels.Bytes());
    }
    StopWorkerPool();
    state.counters["file_kb"] = static_cast<double>(file.size()) / 1024;
}

void BM_Png_Engine(benchmark::State& s) { EngineDecode(s, BenchFiles().mPng, 2, 0); }
void BM_Jpeg_Engine(benchmark::State& s) { EngineDecode(s, BenchFiles().mJpeg, 3, 0); }
void BM_KcgStored_Engine(benchmark::State& s) { EngineDecode(s, BenchFiles().mKcgStored, 8, 0); }
void BM_KcgSplit_Engine1Thread(benchmark::State& s) { EngineDecode(s, BenchFiles().mKcgSplit, 8, 0); }
void BM_KcgSplit_Engine2Workers(benchmark::State& s) { EngineDecode(s, BenchFiles().mKcgSplit, 8, 2); }

void BM_Png_Libpng(benchmark::State& state) {
    const std::vector<uint8_t>& file = BenchFiles().mPng;
    std::vector<uint8_t> out(static_cast<size_t>(kBenchWidth) * kBenchHeight * 4);
    for (auto _ : state) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        png_image_begin_read_from_memory(&image, file.data(), file.size());
        // Set after png_image_begin_read_from_memory, which fills in the file's own format and
        // would overwrite an earlier choice.
        image.format = PNG_FORMAT_BGRA;
        // A finished read releases libpng's state, so each round begins again with a zeroed
        // record.
        png_image_finish_read(&image, nullptr, out.data(), 0, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
}

void BM_Jpeg_Libjpeg(benchmark::State& state) {
    const std::vector<uint8_t>& file = BenchFiles().mJpeg;
    // Three bytes a pixel, R, G, B, so a row takes 5760 bytes.
    std::vector<uint8_t> out(static_cast<size_t>(kBenchWidth) * kBenchHeight * 3);
    for (auto _ : state) {
        jpeg_decompress_struct info;
        jpeg_error_mgr error;
        info.err = jpeg_std_error(&error);
        jpeg_create_decompress(&info);
        jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        // output_height is set by jpeg_start_decompress, and jpeg_read_scanlines advances
        // output_scanline, which ends the loop.
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = out.data() + static_cast<size_t>(info.output_scanline) * kBenchWidth * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(out.data());
    }
}

}  // namespace

BENCHMARK(BM_Png_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Png_Libpng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jpeg_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Jpeg_Libjpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KcgStored_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KcgSplit_Engine1Thread)->Unit(benchmark::kMillisecond);
// Measured in real time, because processor time covers only the calling thread and would leave out
// the work of the two workers.
BENCHMARK(BM_KcgSplit_Engine2Workers)->Unit(benchmark::kMillisecond)->UseRealTime();

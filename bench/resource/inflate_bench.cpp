// zlib's uncompress() against libdeflate on the same 20 MB zlib stream: the pack reader uses
// the faster one (resource/inflate_stream.cpp), and InflateZlibStream is measured beside both.

#include <benchmark/benchmark.h>

#include <libdeflate.h>
#include <stdexcept>
#include <zlib.h>

#include "bench_data.h"
#include "resource/inflate_stream.h"

namespace {

// This one figure, 20 << 20 = 20,971,520 bytes, sets the plain data's length, the output buffers'
// size and the byte count reported, so the three benchmarks stay comparable.
constexpr size_t kSize = 20 << 20;

// Builds the stream on the first call and hands out the same vector afterwards. The benchmarks
// fetch it before their loops, which keeps the compression out of the timings.
const std::vector<uint8_t>& Stream() {
    static const std::vector<uint8_t> stream = [] {
        std::vector<uint8_t> data = PictureLikeBytes(kSize);
        // compressBound gives the worst-case length to allocate. compress2 then overwrites size
        // with the length really written, and the resize below cuts off the unused tail.
        uLongf size = compressBound(static_cast<uLong>(data.size()));
        std::vector<uint8_t> out(size);
        if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 6) != Z_OK)
            throw std::runtime_error("compress");
        out.resize(size);
        return out;
    }();
    return stream;
}

void Report(benchmark::State& state) {
    // Throughput counts the bytes produced, not the compressed bytes read, so the compression
    // ratio does not alter the figure.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kSize));
    state.counters["stream_MB"] = static_cast<double>(Stream().size()) / (1 << 20);
}

void BM_InflateZlib(benchmark::State& state) {
    std::vector<uint8_t> out(kSize);
    const std::vector<uint8_t>& stream = Stream();
    for (auto _ : state) {
        // uncompress takes the buffer's capacity in size and returns the produced length there, so
        // it must be set again for each pass.
        uLongf size = kSize;
        if (uncompress(out.data(), &size, stream.data(), static_cast<uLong>(stream.size())) != Z_OK)
            throw std::runtime_error("zlib");
        benchmark::DoNotOptimize(out.data());
    }
    Report(state);
}
BENCHMARK(BM_InflateZlib)->Unit(benchmark::kMillisecond);

void BM_InflateLibdeflate(benchmark::State& state) {
    std::vector<uint8_t> out(kSize);
    const std::vector<uint8_t>& stream = Stream();
    for (auto _ : state) {
        // Allocated and freed inside the timed loop, so the result includes the decompressor's
        // setup, as uncompress also sets up its state per call.
        libdeflate_decompressor* d = libdeflate_alloc_decompressor();
        size_t actual = 0;
        if (libdeflate_zlib_decompress(d, stream.data(), stream.size(), out.data(), out.size(), &actual) !=
            LIBDEFLATE_SUCCESS)
            throw std::runtime_error("libdeflate");
        libdeflate_free_decompressor(d);
        benchmark::DoNotOptimize(out.data());
    }
    Report(state);
}
BENCHMARK(BM_InflateLibdeflate)->Unit(benchmark::kMillisecond);

void BM_InflateZlibStream(benchmark::State& state) {
    std::vector<uint8_t> out(kSize);
    const std::vector<uint8_t>& stream = Stream();
    for (auto _ : state) {
        size_t produced = 0;
        if (InflateZlibStream(stream, out, produced) != InflateStatus::kOk) throw std::runtime_error("inflate");
        benchmark::DoNotOptimize(out.data());
    }
    Report(state);
}
BENCHMARK(BM_InflateZlibStream)->Unit(benchmark::kMillisecond);

}  // namespace

#include <algorithm>
#include <cstring>

#include "common/byte_reader.h"
#include "graphics/codec/decoded_image.h"
#include "graphics/codec/image_decoders.h"
#include "graphics/codec/kcg_format.h"
#include "resource/inflate_stream.h"

namespace {

// One stream to inflate: where it lies in the file and where it goes in the pixels.
struct InflateTask {
    std::span<const uint8_t> mIn;
    std::span<uint8_t> mOut;
    size_t mProduced = 0;
    bool mOk = false;
};

void Inflate(InflateTask& task) {
    task.mProduced = 0;
    task.mOk = InflateZlibStream(task.mIn, task.mOut, task.mProduced) == InflateStatus::kOk;
}

void InflatePart(void* params, int32_t part) { Inflate(static_cast<InflateTask*>(params)[part]); }

struct KcgHeader {
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    uint32_t mStorage = 0;
    uint32_t mFirstInflated = 0;
    uint32_t mFirstStored = 0;
    uint32_t mSecondInflated = 0;
    uint32_t mSecondStored = 0;
};

bool ReadHeader(std::span<const uint8_t> file, KcgHeader& h) {
    uint32_t width = 0, height = 0;
    bool ok = ReadLe32At(file, kcg::kWidthAt, width) && ReadLe32At(file, kcg::kHeightAt, height) &&
              ReadLe32At(file, kcg::kStorageAt, h.mStorage) && ReadLe32At(file, kcg::kFirstInflatedAt, h.mFirstInflated) &&
              ReadLe32At(file, kcg::kFirstStoredAt, h.mFirstStored) &&
              ReadLe32At(file, kcg::kSecondInflatedAt, h.mSecondInflated) &&
              ReadLe32At(file, kcg::kSecondStoredAt, h.mSecondStored) && file.size() >= kcg::kHeaderBytes;
    h.mWidth = static_cast<int32_t>(width);
    h.mHeight = static_cast<int32_t>(height);
    return ok;
}

// The part of the file a stream claims, or an empty span when it runs past the end.
std::span<const uint8_t> StreamBytes(std::span<const uint8_t> file, uint64_t at, uint64_t size) {
    if (at > file.size() || size > file.size() - at) return {};
    return file.subspan(static_cast<size_t>(at), static_cast<size_t>(size));
}

// The destination of a stream: `size` bytes at `at`, cut to what the image holds, so that a
// stream claiming more than its share is refused instead of written past the pixels.
std::span<uint8_t> PixelSpan(std::span<uint8_t> pixels, size_t at, uint64_t size) {
    if (at > pixels.size()) return {};
    return pixels.subspan(at, static_cast<size_t>(std::min<uint64_t>(size, pixels.size() - at)));
}

// Storage 1: stream 1 to the start, stream 2 behind what stream 1 produced. Two threads inflate
// both at once, stream 2 at the size stream 1 declares; should stream 1 produce another size,
// stream 2 is inflated again where the one-thread order puts it, so both orders give the same
// pixels. False, with the failed stream's message in `result`.
bool InflateStreams(std::span<const uint8_t> file, const KcgHeader& h, std::span<uint8_t> pixels,
                    RunTwoAtOnce runTwo, DecodeResult& result) {
    InflateTask streams[2];
    streams[0].mIn = StreamBytes(file, kcg::kHeaderBytes, h.mFirstStored);
    streams[0].mOut = PixelSpan(pixels, 0, h.mFirstInflated);
    const bool firstFits = !streams[0].mIn.empty() && streams[0].mOut.size() == h.mFirstInflated;
    streams[1].mIn = StreamBytes(file, uint64_t{kcg::kHeaderBytes} + h.mFirstStored, h.mSecondStored);

    bool together = false;
    if (firstFits && runTwo != nullptr) {
        streams[1].mOut = PixelSpan(pixels, h.mFirstInflated, h.mSecondInflated);
        together = runTwo(InflatePart, streams);
    }
    if (firstFits && !together) Inflate(streams[0]);
    if (!firstFits || !streams[0].mOk) {
        result.Fail({DecodeNoteKind::kFirstStream});
        return false;
    }
    if (!together || streams[0].mProduced != h.mFirstInflated) {
        streams[1].mOut = PixelSpan(pixels, streams[0].mProduced, h.mSecondInflated);
        Inflate(streams[1]);
    }
    if (streams[1].mIn.empty() || streams[1].mOut.size() != h.mSecondInflated || !streams[1].mOk) {
        result.Fail({DecodeNoteKind::kSecondStream});
        return false;
    }
    // Bytes that neither stream covers are cleared rather than left as allocated.
    const size_t covered = streams[0].mProduced + streams[1].mProduced;
    std::memset(pixels.data() + covered, 0, pixels.size() - covered);
    return true;
}

}  // namespace

DecodeResult DecodeKcg(ImageData& image, std::span<const uint8_t> file, RunTwoAtOnce runTwo) {
    DecodeResult result;
    if (file.size() < 4 || std::memcmp(file.data(), kcg::kMagic, 4) != 0) result.Add({DecodeNoteKind::kFileCheck});
    KcgHeader h;
    if (!ReadHeader(file, h)) {
        result.Refuse(104010);
        return result;
    }
    if (!CheckDecodedSize(h.mWidth, h.mHeight, 104010, result)) return result;
    if (!AllocDecodedImage(image, h.mWidth, h.mHeight, result)) return result;
    image.mHasAlpha = 1;
    std::span<uint8_t> pixels(image.mPixels.Bytes(), image.ImageBytes());
    if (h.mStorage == kcg::kStorageStored) {
        if (file.size() - kcg::kHeaderBytes < pixels.size()) result.Refuse(104010);
        else std::memcpy(pixels.data(), file.data() + kcg::kHeaderBytes, pixels.size());
        return result;
    }
    if (h.mStorage == kcg::kStorageTwoStreams) {
        InflateStreams(file, h, pixels, runTwo, result);
        return result;
    }
    // A storage this reader does not know leaves a cleared image.
    std::memset(pixels.data(), 0, pixels.size());
    return result;
}

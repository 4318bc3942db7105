/*
 * Writes mixed audio to a WAVE file whose sizes are known only at the end: StartCapture puts a
 * header with zero sizes in front, CaptureLocked appends samples and counts them, and finishing
 * seeks back to write the real header. StartCapture and StopCapture take g_AudioLock themselves,
 * while the functions named Locked rely on the caller holding it.
 */
#include "platform/audio/capture.h"

#include <algorithm>
#include <array>

#include "common/byte_reader.h"
#include "platform/audio/state.h"

namespace audio {
namespace {

constexpr uint32_t kHeaderBytes = 44;
// The sizes of a RIFF file are 32-bit: the capture ends before they would overflow.
constexpr uint64_t kMaxSampleBytes = 0xFFFFFFFFull - kHeaderBytes;

std::array<uint8_t, kHeaderBytes> Header(uint32_t dataBytes) {
    std::array<uint8_t, kHeaderBytes> h{};
    const uint8_t* tags[4] = {reinterpret_cast<const uint8_t*>("RIFF"), reinterpret_cast<const uint8_t*>("WAVE"),
                              reinterpret_cast<const uint8_t*>("fmt "), reinterpret_cast<const uint8_t*>("data")};
    const int tagAt[4] = {0, 8, 12, 36};
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 4; ++i) h[static_cast<size_t>(tagAt[t] + i)] = tags[t][i];
    // The RIFF size leaves out its own first 8 bytes: 441 frames make 1764 sample bytes, so 1800
    // here.
    StoreLe32(&h[4], 36 + dataBytes);
    StoreLe32(&h[16], 16);
    StoreLe16(&h[20], 1);  // PCM
    StoreLe16(&h[22], 2);
    StoreLe32(&h[24], kDeviceRate);
    StoreLe32(&h[28], kDeviceRate * 4);
    StoreLe16(&h[32], 4);
    StoreLe16(&h[34], 16);
    StoreLe32(&h[40], dataBytes);
    return h;
}

// Does nothing without an open file; clearing the pointer and the count lets the next capture
// start from zero.
void FinishCaptureLocked() {
    if (g_CaptureFile == nullptr) return;
    auto header = Header(static_cast<uint32_t>(g_CaptureBytes));
    std::fseek(g_CaptureFile, 0, SEEK_SET);
    std::fwrite(header.data(), 1, header.size(), g_CaptureFile);
    std::fclose(g_CaptureFile);
    g_CaptureFile = nullptr;
    g_CaptureBytes = 0;
}

}  // namespace

void CaptureLocked(const int16_t* frames, uint32_t count) {
    if (g_CaptureFile == nullptr) return;
    uint64_t bytes = static_cast<uint64_t>(count) * 4;
    // A block that would pass the limit is dropped whole, never split.
    if (g_CaptureBytes + bytes > kMaxSampleBytes) return;
    uint8_t block[4096];
    uint32_t done = 0;
    while (done < count) {
        // At most 1024 frames are converted to little-endian per write.
        uint32_t n = std::min<uint32_t>(count - done, sizeof block / 4);
        for (uint32_t i = 0; i < n * 2; ++i) StoreLe16(&block[i * 2], static_cast<uint16_t>(frames[done * 2 + i]));
        std::fwrite(block, 1, n * 4, g_CaptureFile);
        done += n;
    }
    g_CaptureBytes += bytes;
}

bool StartCapture(const std::string& path) {
    std::lock_guard lock(g_AudioLock);
    // A running capture is completed first, even if the new file then fails to open.
    FinishCaptureLocked();
    g_CaptureFile = std::fopen(path.c_str(), "wbe");  // "e": close-on-exec
    if (g_CaptureFile == nullptr) return false;
    auto header = Header(0);
    std::fwrite(header.data(), 1, header.size(), g_CaptureFile);
    return true;
}

void StopCapture() {
    std::lock_guard lock(g_AudioLock);
    FinishCaptureLocked();
}

}  // namespace audio

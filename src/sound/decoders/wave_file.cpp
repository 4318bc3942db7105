#include "sound/decoders/wave_file.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/byte_reader.h"

namespace {

bool IsTag(std::span<const uint8_t> bytes, const char* tag) {
    return bytes.size() == 4 && std::memcmp(bytes.data(), tag, 4) == 0;
}

// The "fmt " chunk is read into a zero-filled block of at least 18 bytes, so a short chunk
// (an old 14-byte format without the bit count) reads as zeros beyond its end.
void ReadFormat(std::span<const uint8_t> chunk, WaveImage& wave) {
    std::array<uint8_t, 18> block{};
    std::copy_n(chunk.begin(), std::min(chunk.size(), block.size()), block.begin());
    ByteReader r(block.data(), block.size());
    wave.mFormatTag = r.U16();
    wave.mChannels = r.U16();
    wave.mRate = r.U32();
    r.U32();  // bytes per second: derived from the other fields instead
    wave.mBlockAlign = r.U16();
    wave.mBits = r.U16();
}

}  // namespace

int ReadWaveImage(std::span<const uint8_t> image, WaveImage& wave) {
    wave = WaveImage{};
    if (image.empty()) return -10030;
    ByteReader r(image);
    if (!IsTag(r.Take(4), "RIFF")) return -10040;
    uint32_t riffSize = r.U32();
    if (!IsTag(r.Take(4), "WAVE")) return -10050;
    // Writers often leave a wrong RIFF size; the walk ends at the smaller of it and the image.
    size_t end = std::min<size_t>(image.size(), static_cast<size_t>(riffSize) + 8);
    bool haveFormat = false, haveData = false, formatDamaged = false, dataDamaged = false;
    while (r.Position() + 8 <= end && !(haveFormat && haveData)) {
        auto id = r.Take(4);
        uint32_t size = r.U32();
        size_t at = r.Position();
        bool complete = size <= end - at;
        if (IsTag(id, "fmt ") && !haveFormat) {
            if (!complete || size < 14) {
                formatDamaged = true;
                break;
            }
            ReadFormat(image.subspan(at, size), wave);
            haveFormat = true;
        } else if (IsTag(id, "data") && !haveData) {
            if (!complete) {
                dataDamaged = true;
                break;
            }
            wave.mDataOffset = at;
            wave.mDataSize = size;
            haveData = true;
        }
        if (!complete) break;
        // Chunks start on even offsets.
        size_t next = at + size + (size & 1u);
        if (next > end || !r.Seek(next)) break;
    }
    if (!haveFormat || formatDamaged) return -10060;
    if (!haveData || dataDamaged) return -10080;
    return 0;
}

bool WaveIsPlainPcm(const WaveImage& wave) {
    return wave.mFormatTag == kWaveFormatPcm && (wave.mChannels == 1 || wave.mChannels == 2) &&
           (wave.mBits == 8 || wave.mBits == 16);
}

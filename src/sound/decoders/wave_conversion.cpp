/*
 * Turns a WAVE image into 16-bit PCM through libsndfile, which reads the bytes by way of the
 * callbacks below. Open must succeed before ReadAll, which decodes in blocks and then closes the
 * file, so each conversion needs its own Open. The callbacks share one cursor, held in the
 * converter.
 */
#include "sound/decoders/wave_conversion.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

sf_count_t Length(void* user) { return static_cast<sf_count_t>(static_cast<WaveMemory*>(user)->mBytes.size()); }

// Same bounds check as for any file: the cursor may reach the end but not pass it. Unlike fseek,
// success returns the new position rather than 0.
sf_count_t Seek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<WaveMemory*>(user);
    sf_count_t size = static_cast<sf_count_t>(m->mBytes.size());
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->mPosition : whence == SEEK_END ? size : -1;
    if (base < 0 || offset < -base || offset > size - base) return -1;
    m->mPosition = base + offset;
    return m->mPosition;
}

// A request beyond the end is shortened to what is left, and a negative count reads nothing.
sf_count_t Read(void* out, sf_count_t count, void* user) {
    auto* m = static_cast<WaveMemory*>(user);
    sf_count_t left = static_cast<sf_count_t>(m->mBytes.size()) - m->mPosition;
    sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
    if (n > 0) std::memcpy(out, m->mBytes.data() + m->mPosition, static_cast<size_t>(n));
    m->mPosition += n;
    return n;
}

// Fills the write slot of the callback table; the file is opened with SFM_READ.
sf_count_t Write(const void*, sf_count_t, void*) { return 0; }

sf_count_t Tell(void* user) { return static_cast<WaveMemory*>(user)->mPosition; }

int OpenFailure(int error) {
    switch (error) {
        case SF_ERR_UNRECOGNISED_FORMAT:
        case SF_ERR_UNSUPPORTED_ENCODING: return -10310;
        case SF_ERR_MALFORMED_FILE: return -10340;
        case SF_ERR_SYSTEM: return -10350;
        default: return -10200;
    }
}

}  // namespace

WaveConverter::~WaveConverter() { Close(); }

void WaveConverter::Close() {
    if (mFile != nullptr) sf_close(mFile);
    mFile = nullptr;
}

int WaveConverter::Open(std::span<const uint8_t> image) {
    Close();
    mMemory = WaveMemory{image};
    SF_VIRTUAL_IO io{Length, Seek, Read, Write, Tell};
    SF_INFO info{};
    mFile = sf_open_virtual(&io, SFM_READ, &info, &mMemory);
    // A failed open leaves no handle to ask, so the error comes from libsndfile's global state,
    // which a null handle selects.
    if (mFile == nullptr) return OpenFailure(sf_error(nullptr));
    mChannels = static_cast<uint16_t>(std::clamp(info.channels, 0, 0xFFFF));
    mRate = static_cast<uint32_t>(std::max(info.samplerate, 0));
    return 0;
}

int WaveConverter::ReadAll(std::vector<uint8_t>& pcm) {
    constexpr size_t kLimit = std::numeric_limits<int32_t>::max();
    // Bytes per frame: 2 for mono, 4 for stereo.
    const size_t block = size_t{mChannels} * 2;
    // Read as floats in -1..1 (integer data comes back divided by its full scale, so 16-bit
    // samples convert back exactly) and rounded to 16 bits here, which also scales float data.
    std::vector<float> frames(4096 * static_cast<size_t>(mChannels));
    pcm.clear();
    int result = 0;
    for (;;) {
        sf_count_t got = sf_readf_float(mFile, frames.data(), 4096);
        if (got <= 0) break;
        size_t bytes = static_cast<size_t>(got) * block;
        // Checked before growing, so `pcm` never exceeds the limit; on refusal it keeps the blocks
        // converted so far.
        if (pcm.size() + bytes > kLimit) {
            result = -10220;
            break;
        }
        size_t at = pcm.size();
        pcm.resize(at + bytes);
        // `got` counts frames, so a full stereo block of 4096 holds 8192 samples.
        for (size_t i = 0; i < static_cast<size_t>(got) * mChannels; ++i) {
            // Damaged float data may hold NaN, which becomes silence.
            float sample = std::isnan(frames[i]) ? 0.0f : std::clamp(frames[i], -1.0f, 1.0f);
            float scaled = std::nearbyint(sample * 32768.0f);
            // Full scale is lopsided in 16 bits: 0.5 becomes 16384 and -1.0 becomes -32768, but
            // 1.0 scales to 32768 and must be cut to 32767 to fit.
            auto v = static_cast<uint16_t>(static_cast<int16_t>(std::min(scaled, 32767.0f)));
            pcm[at + 2 * i] = static_cast<uint8_t>(v);
            pcm[at + 2 * i + 1] = static_cast<uint8_t>(v >> 8);
        }
    }
    // A read of zero frames can mean the end or a failure, and only the error state tells them
    // apart. It has to be asked for before Close drops the handle.
    if (result == 0 && sf_error(mFile) != SF_ERR_NO_ERROR) result = -10330;
    Close();
    return result;
}

/*
 * Lets vorbisfile decode a file image in memory by giving it callbacks that move a cursor over the
 * bytes. Open ties the cursor to the image, after which reading, seeking and telling go through
 * the same vorbisfile record until Close. ReadOggInfo runs a short-lived decoder of its own to
 * check an image and collect its facts.
 */
#include "sound/decoders/ogg_stream.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Works like fread and hands out whole items only. Comparing count with left / size first keeps
// size * count from overflowing: with 10 bytes left, size 4 and count 5, it copies 8 bytes and
// returns 2.
size_t ReadMemory(void* out, size_t size, size_t count, void* source) {
    auto* m = static_cast<OggMemory*>(source);
    if (size == 0 || count == 0) return 0;
    size_t left = m->mBytes.size() - m->mPosition;
    size_t wanted = count > left / size ? left / size * size : size * count;
    size_t n = std::min(wanted, left);
    if (n > 0) std::memcpy(out, m->mBytes.data() + m->mPosition, n);
    m->mPosition += n;
    return n / size;
}

// The offset is checked against the base before the two are added, so the cursor stays within
// 0..size. In a 100-byte image, SEEK_END with -20 gives 80; the end itself is a valid target, and
// an unknown whence fails through base -1.
int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<OggMemory*>(source);
    auto size = static_cast<ogg_int64_t>(m->mBytes.size());
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->mPosition)
                                           : whence == SEEK_END ? size
                                                                : -1;
    if (base < 0 || offset < -base || offset > size - base) return -1;
    m->mPosition = static_cast<size_t>(base + offset);
    return 0;
}

// The image belongs to the caller, so there is nothing to release.
int CloseMemory(void*) { return 0; }

long TellMemory(void* source) { return static_cast<long>(static_cast<OggMemory*>(source)->mPosition); }

constexpr ov_callbacks kMemoryCallbacks = {ReadMemory, SeekMemory, CloseMemory, TellMemory};

}  // namespace

OggDecoder::OggDecoder() = default;

OggDecoder::~OggDecoder() { Close(); }

void OggDecoder::Close() {
    if (mOpen) ov_clear(mFile.get());
    mOpen = false;
}

bool OggDecoder::Open(std::span<const uint8_t> image) {
    Close();
    // Made on the first open, so a sound that never decodes Ogg Vorbis carries none of it.
    if (!mFile) mFile = std::make_unique<OggVorbis_File>();
    *mFile = OggVorbis_File{};
    // vorbisfile keeps the address of mMemory for its callbacks, so it must be a member that stays
    // in place while the stream is open.
    mMemory = OggMemory{image, 0};
    mOpen = ov_open_callbacks(&mMemory, mFile.get(), nullptr, 0, kMemoryCallbacks) == 0;
    // Some failed opens keep memory of the streams they saw; the record starts zeroed, so
    // clearing it is safe in every case.
    if (!mOpen) ov_clear(mFile.get());
    return mOpen;
}

bool OggDecoder::SeekFrame(int64_t frame) { return mOpen && ov_pcm_seek(mFile.get(), frame) == 0; }

int64_t OggDecoder::TellFrame() { return mOpen ? ov_pcm_tell(mFile.get()) : 0; }

int OggDecoder::Read(uint8_t* out, uint32_t bytes, uint32_t& got) {
    got = 0;
    // ov_read usually delivers less than asked for, hence the loop. After an error, `got` still
    // counts the bytes written before it.
    while (got < bytes) {
        int stream = 0;
        int want = static_cast<int>(std::min<uint32_t>(bytes - got, 1u << 20));
        long n = ov_read(mFile.get(), reinterpret_cast<char*>(out + got), want, 0, 2, 1, &stream);
        if (n == 0) break;
        if (n == OV_HOLE) return -90001;
        if (n == OV_EBADLINK) return -90002;
        if (n < 0) return static_cast<int>(n);
        got += static_cast<uint32_t>(n);
    }
    return 0;
}

int ReadOggInfo(std::span<const uint8_t> image, OggInfo& info) {
    info = OggInfo{};
    OggDecoder decoder;
    if (!decoder.Open(image)) return -1030;
    OggVorbis_File* file = decoder.File();
    if (!ov_seekable(file)) return -1040;
    if (ov_streams(file) != 1) return -1045;
    vorbis_info* vi = ov_info(file, -1);
    double seconds = ov_time_total(file, -1);
    // The negated comparison refuses NaN as well as vorbisfile's negative error result.
    if (vi == nullptr || !(seconds >= 0)) return -1050;
    info.mChannels = static_cast<uint16_t>(std::clamp(vi->channels, 0, 0xFFFF));
    info.mRate = static_cast<uint32_t>(std::max(vi->rate, 0L));
    // Capped before the cast: 2.5 s gives 2500, and anything longer than about 24.8 days gives
    // 2147483647.
    info.mLengthMs = static_cast<int64_t>(std::min(seconds * 1000.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
    return 0;
}

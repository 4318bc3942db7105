/*
 * Owns the sound buffers and the choice between the desktop and the headless backend. Callers hold
 * integer ids; a call looks its buffer up under g_AudioLock, the lock the mixing callback takes
 * too, and reads or changes it there. A device must be open before buffers can be added, and
 * closing it drops them all. Plain buffers are filled through Lock and Unlock, streams through
 * QueueStreamFrames, which appends to a ring.
 */
#include "platform/audio/audio.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/headless/headless_audio.h"
#include "platform/audio/mixer.h"
#include "platform/audio/sdl/sdl_audio.h"
#include "platform/audio/state.h"

namespace audio {
namespace {

// The largest buffer the engine's sound layer accepted.
constexpr uint32_t kMaxBufferBytes = 0x0FFFFFFF;

// The mixer reads up to two frames past the play cursor for its interpolation; the write
// cursor keeps a few more frames of distance, as a hardware buffer would.
constexpr uint32_t kWriteAheadFrames = 8;

// An id is an index into g_SoundBuffers, and a released slot holds null, so unknown and released
// ids both give null. The caller holds g_AudioLock and uses the pointer only while it does.
SoundBuffer* Find(BufferId id) {
    if (id < 0 || static_cast<size_t>(id) >= g_SoundBuffers.size()) return nullptr;
    return g_SoundBuffers[static_cast<size_t>(id)].get();
}

// Applies `change` to a live buffer under the lock; false when there is no such buffer.
template <typename Change>
bool ChangeBuffer(BufferId id, Change&& change) {
    std::lock_guard lock(g_AudioLock);
    SoundBuffer* b = Find(id);
    if (b == nullptr) return false;
    change(*b);
    return true;
}

}  // namespace

OpenResult OpenDevice(const DeviceOptions& options) {
    // Closing comes first, so the earlier buffers are gone even when the new backend fails to
    // open.
    CloseDevice();
    const AudioBackend* backend = options.mHeadless ? &HeadlessAudioBackend() : &SdlAudioBackend();
    OpenResult result = backend->mOpen();
    if (result != OpenResult::Ok) return result;
    std::lock_guard lock(g_AudioLock);
    g_AudioBackend = backend;
    return OpenResult::Ok;
}

void CloseDevice() {
    const AudioBackend* backend = nullptr;
    {
        std::lock_guard lock(g_AudioLock);
        backend = g_AudioBackend;
        // From here on AddBuffer refuses new buffers, so none is added while the backend closes.
        g_AudioBackend = nullptr;
    }
    // The desktop backend waits for its mixing callback here, which takes the lock itself.
    if (backend != nullptr) backend->mClose();
    StopCapture();
    std::lock_guard lock(g_AudioLock);
    g_SoundBuffers.clear();
}

bool DeviceOpen() {
    std::lock_guard lock(g_AudioLock);
    return g_AudioBackend != nullptr;
}

bool DeviceHeadless() {
    std::lock_guard lock(g_AudioLock);
    return g_AudioBackend != nullptr && g_AudioBackend->mHeadless;
}

bool FormatSupported(const PcmFormat& format) {
    return (format.mChannels == 1 || format.mChannels == 2) && (format.mBits == 8 || format.mBits == 16) &&
           format.mRate >= kFrequencyMin && format.mRate <= kFrequencyMax;
}

namespace {

// Needs no lock: the buffer is not in g_SoundBuffers yet. Its gains and rate are set up here,
// before the mixer can meet it.
std::unique_ptr<SoundBuffer> NewBuffer(const PcmFormat& format, uint32_t bytes) {
    auto buffer = std::make_unique<SoundBuffer>();
    buffer->mFormat = format;
    // Silence is 128 in unsigned 8-bit samples and 0 in 16-bit ones.
    buffer->mData.assign(bytes, format.mBits == 8 ? 128 : 0);
    buffer->mFrames = bytes / format.BlockAlign();
    buffer->mFrequency = format.mRate;
    RetargetGains(*buffer);
    RetargetRate(*buffer);
    return buffer;
}

BufferId AddBuffer(std::unique_ptr<SoundBuffer> buffer) {
    std::lock_guard lock(g_AudioLock);
    if (g_AudioBackend == nullptr) return kNoBuffer;
    // The first empty slot is used again, so a released id may later name another buffer and must
    // not be kept.
    auto free = std::find(g_SoundBuffers.begin(), g_SoundBuffers.end(), nullptr);
    if (free == g_SoundBuffers.end()) free = g_SoundBuffers.insert(free, nullptr);
    *free = std::move(buffer);
    return static_cast<BufferId>(free - g_SoundBuffers.begin());
}

}  // namespace

BufferId CreateBuffer(const PcmFormat& format, uint32_t bytes) {
    if (!FormatSupported(format)) return kNoBuffer;
    uint32_t block = format.BlockAlign();
    // Whole frames only, and at least four of them: 16 bytes for 16-bit stereo.
    if (bytes % block != 0 || bytes / block < 4 || bytes > kMaxBufferBytes) return kNoBuffer;
    return AddBuffer(NewBuffer(format, bytes));
}

BufferId CreateStream(uint32_t capacityFrames) {
    constexpr PcmFormat kStreamFormat{2, 16, kDeviceRate};
    // Dividing the limit keeps the multiplication below from overflowing; with 4 bytes a frame at
    // most 67108863 frames pass.
    if (capacityFrames < 4 || capacityFrames > kMaxBufferBytes / kStreamFormat.BlockAlign()) return kNoBuffer;
    auto buffer = NewBuffer(kStreamFormat, capacityFrames * kStreamFormat.BlockAlign());
    buffer->mStream = true;
    return AddBuffer(std::move(buffer));
}

// Takes only what fits and returns that count; the caller offers the rest again later. The copy
// wraps at the ring's end: with 10 frames, the read frame at 7 and 1 queued, 5 new frames start at
// 8, so 2 go to frames 8 and 9 and 3 to frames 0 to 2.
uint32_t QueueStreamFrames(BufferId id, const int16_t* frames, uint32_t count) {
    std::lock_guard lock(g_AudioLock);
    SoundBuffer* b = Find(id);
    if (b == nullptr || !b->mStream || frames == nullptr) return 0;
    uint32_t taken = std::min(count, b->mFrames - b->mQueued);
    uint32_t at = (b->mReadFrame + b->mQueued) % b->mFrames;
    for (uint32_t done = 0; done < taken;) {
        uint32_t run = std::min(taken - done, b->mFrames - at);
        // A frame is 4 bytes in the ring but 2 samples in the source, hence the two factors.
        std::memcpy(b->mData.data() + static_cast<size_t>(at) * 4, frames + static_cast<size_t>(done) * 2,
                    static_cast<size_t>(run) * 4);
        done += run;
        at = (at + run) % b->mFrames;
    }
    b->mQueued += taken;
    return taken;
}

bool GetStreamProgress(BufferId id, uint64_t& played, uint32_t& queued) {
    std::lock_guard lock(g_AudioLock);
    SoundBuffer* b = Find(id);
    if (b == nullptr || !b->mStream) return false;
    // Both numbers are read under one lock, so they describe the same moment.
    played = b->mPlayedFrames;
    queued = b->mQueued;
    return true;
}

void ReleaseBuffer(BufferId id) {
    std::lock_guard lock(g_AudioLock);
    // The slot is emptied, not erased, so the ids of the other buffers keep their meaning.
    if (Find(id) != nullptr) g_SoundBuffers[static_cast<size_t>(id)].reset();
}

bool PlayLooping(BufferId id) {
    return ChangeBuffer(id, [](SoundBuffer& b) { b.mPlaying = true; });
}

bool Stop(BufferId id) {
    // Only the flag changes; the position and the queued frames stay for a later PlayLooping.
    return ChangeBuffer(id, [](SoundBuffer& b) { b.mPlaying = false; });
}

bool GetCursors(BufferId id, uint32_t* play, uint32_t* write) {
    std::lock_guard lock(g_AudioLock);
    SoundBuffer* b = Find(id);
    if (b == nullptr) return false;
    uint32_t block = b->mFormat.BlockAlign();
    // The position is fixed point, with the whole frame in the upper 32 bits. For 4-byte frames,
    // frame 100 of 104 gives play offset 400, and the write cursor wraps to frame 4, offset 16.
    uint32_t frame = static_cast<uint32_t>(b->mPosition >> 32);
    if (play != nullptr) *play = frame * block;
    if (write != nullptr) *write = ((frame + kWriteAheadFrames) % b->mFrames) * block;
    return true;
}

// Hands out a copy of the range, so the mixer can go on reading the old bytes until Unlock writes
// the new ones back. A range past the end wraps: 50 bytes at offset 80 of 100 give a first region
// of 20 and a second of 30. A buffer takes one lock at a time.
bool Lock(BufferId id, uint32_t offset, uint32_t bytes, LockedRegions& regions) {
    std::lock_guard lock(g_AudioLock);
    SoundBuffer* b = Find(id);
    uint32_t size = b != nullptr ? static_cast<uint32_t>(b->mData.size()) : 0;
    if (b == nullptr || b->mLocked || bytes == 0 || offset >= size || bytes > size) return false;
    uint32_t first = std::min(bytes, size - offset);
    b->mLockCopy.resize(bytes);
    std::memcpy(b->mLockCopy.data(), b->mData.data() + offset, first);
    std::memcpy(b->mLockCopy.data() + first, b->mData.data(), bytes - first);
    b->mLocked = true;
    b->mLockOffset = offset;
    // The regions point into mLockCopy, which the next Lock may move and ReleaseBuffer frees.
    regions = LockedRegions{b->mLockCopy.data(), first, nullptr, 0};
    if (first < bytes) {
        regions.mSecond = b->mLockCopy.data() + first;
        regions.mSecondBytes = bytes - first;
    }
    return true;
}

bool Unlock(BufferId id, const LockedRegions& regions) {
    std::lock_guard lock(g_AudioLock);
    SoundBuffer* b = Find(id);
    // Only the regions of the current lock are accepted, known by their first pointer.
    if (b == nullptr || !b->mLocked || regions.mFirst != b->mLockCopy.data()) return false;
    uint32_t first = std::min<uint32_t>(regions.mFirstBytes, static_cast<uint32_t>(b->mData.size()) - b->mLockOffset);
    uint32_t second = std::min<uint32_t>(regions.mSecond != nullptr ? regions.mSecondBytes : 0,
                                         static_cast<uint32_t>(b->mLockCopy.size()) - first);
    std::memcpy(b->mData.data() + b->mLockOffset, b->mLockCopy.data(), first);
    std::memcpy(b->mData.data(), b->mLockCopy.data() + first, std::min(second, b->mLockOffset));
    b->mLocked = false;
    return true;
}

bool SetVolume(BufferId id, int32_t hundredthsDb) {
    // A level out of range is refused before the buffer is touched, so the old one stays; 0 is the
    // loudest.
    if (hundredthsDb < kVolumeMin || hundredthsDb > 0) return false;
    return ChangeBuffer(id, [&](SoundBuffer& b) {
        b.mVolume = hundredthsDb;
        RetargetGains(b);
    });
}

bool SetPan(BufferId id, int32_t pan) {
    if (pan < kPanLeft || pan > kPanRight) return false;
    return ChangeBuffer(id, [&](SoundBuffer& b) {
        b.mPan = pan;
        // Volume and pan both feed the gains, so a change of either works them out anew.
        RetargetGains(b);
    });
}

bool SetFrequency(BufferId id, uint32_t hz) {
    if (hz < kFrequencyMin || hz > kFrequencyMax) return false;
    return ChangeBuffer(id, [&](SoundBuffer& b) {
        // The format keeps its own rate; only the playing frequency changes, and the mixing rate
        // is renewed under the same lock.
        b.mFrequency = hz;
        RetargetRate(b);
    });
}

}  // namespace audio

#pragma once
// Sound output: one device, looping sound buffers in each sound's own PCM format, and one mixer
// that sums every playing buffer into the device. A buffer behaves like a secondary buffer of
// the Windows engine: it loops, it has a play cursor and a write cursor a small fixed distance
// ahead, it is written through Lock/Unlock with two regions (the second one when the range
// wraps), its volume is in hundredths of a decibel, its pan in the same unit per side, and its
// frequency in Hz.
//
// The desktop device (SDL2) pulls samples by itself. The headless device consumes samples only
// when told to (HeadlessAdvanceTo), which the sound thread does in step with the engine clock,
// so a run under the virtual clock produces the same samples every time.
//
// Every operation may be called from any thread; one lock inside this layer serialises them
// with the mixer.

#include <cstdint>
#include <string>

namespace audio {

inline constexpr int32_t kDeviceRate = 44100;  // stereo, 16-bit
inline constexpr int32_t kVolumeMin = -10000;  // silence
inline constexpr int32_t kPanLeft = -10000, kPanRight = 10000;
inline constexpr uint32_t kFrequencyMin = 100, kFrequencyMax = 200000;

enum class OpenResult : uint8_t {
    Ok,
    NoDriver,     // no audio system or no output device
    Busy,         // the device is held by another program
    OutOfMemory,
    BadArgument,  // the device refused the output format
    Failed,       // any other failure
};

struct DeviceOptions {
    bool mHeadless = false;
};

OpenResult OpenDevice(const DeviceOptions& options);
void CloseDevice();
bool DeviceOpen();
bool DeviceHeadless();

// Headless device only: consumes (mixes) every sample up to `clockMs` of the engine clock,
// counted from the clock at OpenDevice. A time before the last one does nothing.
void HeadlessAdvanceTo(uint32_t clockMs);
// The engine-clock time the headless device has consumed up to.
uint32_t HeadlessDeviceMs();

struct PcmFormat {
    uint16_t mChannels = 0;  // 1 or 2
    uint16_t mBits = 0;      // 8 (unsigned) or 16 (signed little-endian)
    uint32_t mRate = 0;      // frames per second
    uint32_t BlockAlign() const { return static_cast<uint32_t>(mChannels) * (mBits / 8u); }
    uint32_t BytesPerSecond() const { return mRate * BlockAlign(); }
};
// True for the formats a buffer can hold.
bool FormatSupported(const PcmFormat& format);

using BufferId = int32_t;
inline constexpr BufferId kNoBuffer = -1;

// A stopped buffer of `bytes` (a multiple of the block size, at least four frames) filled with
// silence, at full volume, centred, at the format's own rate. kNoBuffer when the device is not
// open or the format or size is not supported.
BufferId CreateBuffer(const PcmFormat& format, uint32_t bytes);
void ReleaseBuffer(BufferId buffer);

// Starts looping from the play cursor (the start for a new buffer); Stop keeps the cursor.
bool PlayLooping(BufferId buffer);
bool Stop(BufferId buffer);

// The play cursor is the byte the mixer reads next; the write cursor the first byte it is
// safe to change (ahead of the play cursor by the mixer's read-ahead), both block-aligned.
bool GetCursors(BufferId buffer, uint32_t* play, uint32_t* write);

// Lock hands out the range [offset, offset + bytes) of the ring as up to two regions holding
// the current contents; Unlock stores what was written there. One lock at a time per buffer.
struct LockedRegions {
    uint8_t* mFirst = nullptr;
    uint32_t mFirstBytes = 0;
    uint8_t* mSecond = nullptr;  // null unless the range wraps
    uint32_t mSecondBytes = 0;
};
bool Lock(BufferId buffer, uint32_t offset, uint32_t bytes, LockedRegions& regions);
bool Unlock(BufferId buffer, const LockedRegions& regions);

// Volume kVolumeMin..0 in hundredths of a decibel; pan kPanLeft..kPanRight, where a negative pan
// attenuates the right side by its amount and a positive one the left side; frequency in Hz
// (kFrequencyMin..kFrequencyMax). Changes glide over a few milliseconds so they make no clicks.
bool SetVolume(BufferId buffer, int32_t hundredthsDb);
bool SetPan(BufferId buffer, int32_t pan);
bool SetFrequency(BufferId buffer, uint32_t hz);

// A stream: 16-bit stereo frames at kDeviceRate that the caller queues and the mixer plays once
// each, in order (the sound of a movie). It takes a buffer's volume, pan, PlayLooping and Stop;
// while it runs dry the mixer takes nothing from it and its count of played frames stands
// still, so that count is the clock of what has been heard. kNoBuffer when the device is not
// open or `capacityFrames` is below four.
BufferId CreateStream(uint32_t capacityFrames);
// Appends up to `count` frames (interleaved left, right) and returns how many fitted.
uint32_t QueueStreamFrames(BufferId stream, const int16_t* frames, uint32_t count);
// The frames the mixer has played since the stream was made, and those still waiting.
bool GetStreamProgress(BufferId stream, uint64_t& played, uint32_t& queued);

// Writes everything the mixer produces from now on into a WAVE file (16-bit stereo at
// kDeviceRate) until StopCapture or CloseDevice. False when the file cannot be created.
bool StartCapture(const std::string& path);
void StopCapture();

}  // namespace audio

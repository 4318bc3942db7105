#pragma once
// Ogg Vorbis decoding with vorbisfile over a file image in memory. Opening a decoder sets up the
// stream's codebooks, which costs about as much as decoding a second of sound, so a streaming
// sound keeps one decoder open while its file data lives and positions it only when the filling
// jumps (a loop, a seek, a resume).

#include <cstdint>
#include <memory>
#include <span>

struct OggVorbis_File;

struct OggInfo {
    uint16_t mChannels = 0;
    uint32_t mRate = 0;
    int64_t mLengthMs = 0;
};

// Checks an image the way loading does: 0 with its facts, -1030 not Ogg Vorbis, -1040 not
// seekable, -1045 more than one logical stream (chained files are refused), -1050 no stream
// information.
int ReadOggInfo(std::span<const uint8_t> image, OggInfo& info);

// The read position of vorbisfile's callbacks over the image.
struct OggMemory {
    std::span<const uint8_t> mBytes;
    size_t mPosition = 0;
};

class OggDecoder {
public:
    OggDecoder();
    ~OggDecoder();
    OggDecoder(const OggDecoder&) = delete;
    OggDecoder& operator=(const OggDecoder&) = delete;

    // False when vorbisfile cannot open the image, which must outlive the decoder or its Close.
    bool Open(std::span<const uint8_t> image);
    void Close();
    bool IsOpen() const { return mOpen; }
    bool SeekFrame(int64_t frame);
    // The sample frame the next Read starts at (0 while closed).
    int64_t TellFrame();
    // Reads up to `bytes` of 16-bit little-endian signed samples into `out`: 0 with `got` set
    // (0 at the end of the data), -90001 for a hole in the data, -90002 for a bad link, or
    // vorbisfile's own negative result.
    int Read(uint8_t* out, uint32_t bytes, uint32_t& got);
    OggVorbis_File* File() { return mFile.get(); }

private:
    std::unique_ptr<OggVorbis_File> mFile;
    OggMemory mMemory;
    bool mOpen = false;
};

#pragma once
// Image set files: many frames of one picture, each a JPEG stream for the colour and an optional
// greyscale JPEG stream for the alpha. The reader is a pure function over the file's bytes; it
// checks every count, position and size against the file before anything is used.
//
// Layout (little-endian int32, c frames): 8 count c, 12 alpha flag, 16/20/24 the values V1..V3,
// from 32 the c frame positions, then the c colour sizes, then the c alpha sizes; a frame's
// alpha data follows its colour data directly. Both areas are scrambled with
// kImageSetScrambleSequence.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Where one frame's data lie in the (unscrambled) file.
struct ImageSetFrame {
    uint32_t mPosition = 0;  // of the colour data, from the start of the file
    uint32_t mColourSize = 0;
    uint32_t mAlphaSize = 0;  // 0: no alpha data
};

struct ImageSet {
    std::vector<uint8_t> mFile;  // the whole file, every frame's areas unscrambled
    int32_t mFrameCount = 0;
    int32_t mAlphaFlag = 0;  // 1: the layer has alpha; any non-zero value decodes the alpha data
    std::array<int32_t, 3> mValues{};  // V1, V2, V3
    std::vector<ImageSetFrame> mFrames;
    std::string mName;  // the name it was found under, for reports (not set by ReadImageSet)

    std::span<const uint8_t> ColourData(size_t frame) const;
    std::span<const uint8_t> AlphaData(size_t frame) const;
};

inline constexpr size_t kImageSetHeaderSize = 32;

// Reads the set from its file and unscrambles every frame. False when the file is damaged: a
// header shorter than 32 bytes, a negative count or one whose arrays run past the file, a
// negative position or size, or a frame whose colour and alpha data run past the file. Nothing
// is reported; `out` is then left as it was.
bool ReadImageSet(std::vector<uint8_t> file, ImageSet& out);

// XORs each byte with the scramble sequence at its position in the area modulo 16; the
// scrambling is its own inverse, so writers use it too.
void ScrambleImageSetArea(std::span<uint8_t> area);

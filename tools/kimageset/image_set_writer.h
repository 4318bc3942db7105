#pragma once
// Image set files as the engine reads them (graphics/image_sets/image_set.h): the header, the
// three arrays, and each frame's colour JPEG followed by its alpha JPEG, both scrambled.

#include <array>
#include <cstdint>
#include <vector>

namespace kimageset {

struct SetFrame {
    std::vector<uint8_t> mColour;  // a JPEG stream of one or three components
    std::vector<uint8_t> mAlpha;   // a one-component JPEG stream; empty: none
};

struct SetHeader {
    int32_t mAlphaFlag = 0;            // 1: the layer showing the set has alpha
    std::array<int32_t, 3> mValues{};  // V1, V2, V3, as IMAGESET_GET reads them
};

// What the writer puts into the 8 bytes the engine does not read.
inline constexpr char kImageSetMark[8] = {'K', 'V', 'I', 'M', 'G', 'S', 'E', 'T'};

// The whole file. False when it would not fit the format (positions and sizes are int32).
bool BuildImageSetFile(const std::vector<SetFrame>& frames, const SetHeader& header, std::vector<uint8_t>& out);

}  // namespace kimageset

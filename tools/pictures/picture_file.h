#pragma once
// Pictures the tools take as input: PNG (any kind), JPEG, and BMP files of 24 or 32 bits
// without compression, told apart by their first bytes and read into B, G, R, A pixels with
// straight alpha, rows top first.

#include <cstdint>
#include <string>
#include <vector>

namespace pictures {

struct Picture {
    int32_t mWidth = 0, mHeight = 0;
    std::vector<uint8_t> mBgra;  // mWidth x 4 bytes per row

    // Whether any pixel is not fully opaque.
    bool HasTransparency() const;
};

inline constexpr int32_t kLargestSide = 8192;

// Reads the picture at `path`; false with a message (naming the file) in `error` when the file
// cannot be read, is none of the kinds above, is damaged, or is larger than 8192 x 8192.
bool ReadPicture(const std::string& path, Picture& out, std::string& error);

}  // namespace pictures

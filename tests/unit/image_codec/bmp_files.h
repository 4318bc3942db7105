#pragma once
// Whole BMP files built for the tests of the preview picture.

#include <cstdint>
#include <string>

#include "common/byte_reader.h"

// A BMP file of `width` x `height` with `bits` per pixel; pixel (x, y) is B = x, G = y, R = 7.
inline std::string MakeBmp(int width, int height, int bits, bool topDown = false) {
    size_t stride = (static_cast<size_t>(width) * bits + 31) / 32 * 4;
    std::string file(54 + stride * static_cast<size_t>(height), '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(file.data());
    bytes[0] = 'B';
    bytes[1] = 'M';
    StoreLe32(bytes + 2, static_cast<uint32_t>(file.size()));
    StoreLe32(bytes + 10, 54);
    StoreLe32(bytes + 14, 40);
    StoreLe32(bytes + 18, static_cast<uint32_t>(width));
    StoreLe32(bytes + 22, static_cast<uint32_t>(topDown ? -height : height));
    StoreLe16(bytes + 26, 1);
    StoreLe16(bytes + 28, static_cast<uint16_t>(bits));
    for (int y = 0; y < height; ++y) {
        uint8_t* row = bytes + 54 + stride * static_cast<size_t>(topDown ? y : height - 1 - y);
        for (int x = 0; x < width; ++x) {
            row[x * bits / 8] = static_cast<uint8_t>(x);
            row[x * bits / 8 + 1] = static_cast<uint8_t>(y);
            row[x * bits / 8 + 2] = 7;
        }
    }
    return file;
}

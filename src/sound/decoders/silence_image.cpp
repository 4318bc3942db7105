/*
 * Fills the image with 128, the zero level of unsigned 8-bit PCM, then writes the 44-byte header
 * over its start.
 */
#include "sound/decoders/silence_image.h"

#include <cstring>

#include "common/byte_reader.h"

std::vector<uint8_t> SilenceImage() {
    std::vector<uint8_t> image(4044, 128);
    uint8_t* p = image.data();
    std::memcpy(p, "RIFF", 4);
    // The RIFF size leaves out the first 8 bytes: 4044 - 8 = 4036.
    StoreLe32(p + 4, 4036);
    std::memcpy(p + 8, "WAVEfmt ", 8);
    StoreLe32(p + 16, 16);
    StoreLe16(p + 20, 1);  // PCM
    StoreLe16(p + 22, 1);
    StoreLe32(p + 24, 8000);
    StoreLe32(p + 28, 8000);
    StoreLe16(p + 32, 1);
    StoreLe16(p + 34, 8);
    std::memcpy(p + 36, "data", 4);
    StoreLe32(p + 40, 4000);
    return image;
}

#pragma once
// Writing a picture as a PNG file (8-bit RGB; the alpha bytes of a composed picture are layer
// data the screen never shows).

#include <cstdint>
#include <string>

// `bgra`: width x height pixels of B, G, R, A, pitch width x 4. False when the file cannot be
// written.
bool WritePngFile(const std::string& path, const uint8_t* bgra, int32_t width, int32_t height);

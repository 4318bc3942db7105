#pragma once
// The built-in sound of the node key kSilenceKey: half a second of 8-bit mono silence at
// 8000 Hz as a 4,044-byte RIFF WAVE image.

#include <cstdint>
#include <vector>

std::vector<uint8_t> SilenceImage();

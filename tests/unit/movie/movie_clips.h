#pragma once
// Test clips made once per run by the ffmpeg program from its test picture and a tone, in the
// containers and codecs players meet, and ffmpeg's own decoding of a picture as the reference.

#include <cstdint>
#include <string>
#include <vector>

struct Clip {
    const char* mName;  // file name in ClipFolder()
    const char* mEncode;  // ffmpeg's output options
};
// Two seconds at 25 pictures a second, 160 x 120, with a 440 Hz tone in stereo at 44.1 kHz.
const std::vector<Clip>& Clips();
inline constexpr int kClipWidth = 160, kClipHeight = 120, kClipPictures = 50;

// The folder holding every clip of Clips(), made on first use.
const std::string& ClipFolder();
std::string ClipPath(const char* name);
std::vector<uint8_t> ReadBytes(const std::string& path);

// ffmpeg's decoding of picture `index` of a clip as B, G, R, A rows.
std::vector<uint8_t> ReferencePicture(const char* name, int index);
// The largest difference of a byte of B, G or R between two pictures of the same size.
int LargestDifference(const uint8_t* a, const uint8_t* b, int width, int height);

// Movie files from memory: the container probe through the bounded I/O context, the stream
// choice, and every picture and piece of sound decoded, converted and resampled to the end.

#include <cstddef>
#include <cstdint>
#include <span>

#include "movie/movie_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MovieDecoder decoder;
    if (!decoder.Open(MovieSourceOfMemory(std::span<const uint8_t>(data, size)), 1)) return 0;
    MoviePicture picture;
    MovieSound sound;
    for (int outputs = 0; outputs < 2000 && decoder.Next(picture, sound) != MovieOutput::End; ++outputs) {
    }
    return 0;
}

#pragma once
// The preview picture of a screen-saver build is a whole Windows BMP file; this reads the
// plain forms such a file has (24 or 32 bits, uncompressed, either row order) into BGRA.

#include <string>
#include <string_view>

namespace video {

// False when the bytes are not such a file or are cut short; the file comes from outside.
bool DecodeBitmapFile(std::string_view file, std::string& bgra, int& width, int& height);

}  // namespace video

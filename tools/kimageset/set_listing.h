#pragma once
// kimageset list: what an image set holds, read with the engine's own reader.

#include <string>

namespace kimageset {

// Prints the header and one line per frame to standard output; 0, or 1 with a message naming
// the file on standard error when it cannot be read or is damaged.
int ListImageSet(const std::string& path);

}  // namespace kimageset

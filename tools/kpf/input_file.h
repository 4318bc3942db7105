#pragma once
// Whole-file reads for the tool.

#include <cstdint>
#include <string>
#include <vector>

// False with a message naming `path` when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

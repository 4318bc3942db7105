#pragma once
// Whole-file reads and checked writes for the tool.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

// False with a message naming `path` when it cannot be read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error);

// True when all of `bytes` reached `out`.
bool WriteBytes(std::FILE* out, std::span<const uint8_t> bytes);

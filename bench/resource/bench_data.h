#pragma once
// Fixtures shared by the resource benchmarks: a game folder in a temporary directory that is
// the current directory while they run, and image-like sample bytes.

#include <cstdint>
#include <string>
#include <vector>

// Bytes that compress like picture data (smooth runs with some noise).
std::vector<uint8_t> PictureLikeBytes(size_t size);

// Makes a temporary game folder the current directory (once per process) and returns it.
const std::string& BenchGameFolder();

// Writes an archive into the game folder; entries are stored unless `compress`.
void WriteBenchArchive(const std::string& name, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries,
                       bool compress);

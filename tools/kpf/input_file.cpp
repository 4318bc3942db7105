/*
 * Loads a file in one read, sized from the stream position at its end, and writes byte spans,
 * treating a short write as a failure.
 */
#include "input_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot read '" + path + "': " + std::strerror(errno);
        return false;
    }
    bytes.resize(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        error = "cannot read '" + path + "'";
        return false;
    }
    return true;
}

bool WriteBytes(std::FILE* out, std::span<const uint8_t> bytes) {
    // An empty vector's data() may be null, so an empty span counts as written without reaching
    // fwrite.
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

/*
 * Supplies the image tests with repeatable bytes, a folder of their own and whole-file reading and
 * writing. File errors are not raised: a failed read just gives no bytes, so callers check for
 * that.
 */
#include "image_test_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

std::vector<uint8_t> RandomBytes(size_t count, uint32_t seed) {
    std::vector<uint8_t> out(count);
    // The xorshift steps below would keep a state of 0 at 0 for ever, so even seed 0 needs this
    // offset.
    uint32_t x = seed * 2654435761u + 0x9E3779B9u;
    for (uint8_t& b : out) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x >> 7);
    }
    return out;
}

TempFolder::TempFolder() {
    char pattern[] = "/tmp/kv_graphics_XXXXXX";
    // mkdtemp replaces the X characters in place; on failure mPath stays empty.
    if (mkdtemp(pattern)) mPath = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // With the error code this overload reports failures without throwing, which a destructor must
    // not do.
    std::filesystem::remove_all(mPath, ec);
}

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

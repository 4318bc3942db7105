/*
 * Opens an archive and reads ranges of it through one stdio handle. Open must succeed first, since
 * it sets the base and length that ReadAt checks against; each ReadAt seeks anew, so reads may
 * come in any order.
 */
#include "resource/pack_file.h"

#include <limits>

PackFile::~PackFile() {
    if (mFile != nullptr) std::fclose(mFile);
}

bool PackFile::Open(const std::string& path, uint64_t baseOffset) {
    if (mFile != nullptr) std::fclose(mFile);
    mFile = std::fopen(path.c_str(), "rb");
    if (mFile == nullptr) return false;
    long end = -1;
    if (std::fseek(mFile, 0, SEEK_END) == 0) end = std::ftell(mFile);
    if (end < 0 || static_cast<uint64_t>(end) < baseOffset) {
        std::fclose(mFile);
        mFile = nullptr;
        return false;
    }
    mBase = baseOffset;
    mLength = static_cast<uint64_t>(end) - baseOffset;
    return true;
}

bool PackFile::ReadAt(uint64_t pos, std::span<uint8_t> out) {
    if (mFile == nullptr || !Contains(pos, out.size())) return false;
    uint64_t at = mBase + pos;
    // fseek takes a long, so a position beyond its range is refused before the cast could change
    // it.
    if (at > static_cast<uint64_t>(std::numeric_limits<long>::max())) return false;
    if (std::fseek(mFile, static_cast<long>(at), SEEK_SET) != 0) return false;
    return std::fread(out.data(), 1, out.size(), mFile) == out.size();
}

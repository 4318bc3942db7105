#include "resource/pack_directory.h"

#include <algorithm>

bool LoadPackDirectory(PackFile& file, const PackHeader& header, std::vector<uint8_t>& directory) {
    if (!file.Contains(kPackHeaderSize, header.mDirectorySize)) return false;
    uint64_t count = header.mEntryCount;
    if (count * kPackRecordFixedSize > header.mDirectorySize) return false;
    directory.resize(std::min<uint64_t>(header.mDirectorySize, count * kMaxPackRecordSize));
    return file.ReadAt(kPackHeaderSize, directory);
}

bool ParsePackDirectory(const std::vector<uint8_t>& directory, const PackHeader& header, std::vector<PackRecord>& records) {
    ByteReader r(directory);
    records.clear();
    for (uint32_t i = 0; i < header.mEntryCount; ++i)
        if (!ReadPackRecord(r, records.emplace_back())) return false;
    return true;
}

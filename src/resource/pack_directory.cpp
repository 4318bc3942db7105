#include "resource/pack_directory.h"

#include <algorithm>

PackHeaderRead ReadPackHeader(PackFile& file, PackHeader& header) {
    uint8_t bytes[kPackHeaderFieldsSize] = {};
    std::span<uint8_t> head(bytes, static_cast<size_t>(std::min<uint64_t>(file.Length(), sizeof bytes)));
    if (!file.ReadAt(0, head) || !HasPackMagic(head)) return PackHeaderRead::kNotAPack;
    return ParsePackHeader(head, header) ? PackHeaderRead::kOk : PackHeaderRead::kDamaged;
}

bool LoadPackDirectory(PackFile& file, const PackHeader& header, std::vector<uint8_t>& directory) {
    uint64_t count = header.mEntryCount;
    if (count * kPackRecordFixedSize > header.mDirectorySize) return false;
    // The records are read as far as the directory, the longest records and the file allow; a
    // record that runs past what was read is damaged.
    uint64_t inFile = file.Length() > kPackHeaderSize ? file.Length() - kPackHeaderSize : 0;
    directory.resize(std::min({uint64_t(header.mDirectorySize), count * kMaxPackRecordSize, inFile}));
    return directory.empty() || file.ReadAt(kPackHeaderSize, directory);
}

bool ParsePackDirectory(const std::vector<uint8_t>& directory, const PackHeader& header, std::vector<PackRecord>& records) {
    ByteReader r(directory);
    records.clear();
    for (uint32_t i = 0; i < header.mEntryCount; ++i)
        if (!ReadPackRecord(r, records.emplace_back())) return false;
    return true;
}

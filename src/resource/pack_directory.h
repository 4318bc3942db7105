#pragma once
// Reading an archive's header and directory with the checks a damaged archive needs: the
// directory must be able to hold the records it claims, and only the bytes the records can
// occupy inside the file are read, so a record that runs past the directory or the file shows
// when the records are walked.

#include <cstdint>
#include <vector>

#include "resource/pack_file.h"
#include "resource/pack_format.h"

// The longest record: a name of 255 bytes.
inline constexpr uint64_t kMaxPackRecordSize = kPackRecordFixedSize + 255;

enum class PackHeaderRead {
    kNotAPack,  // shorter than the magic, or another magic
    kDamaged,   // the magic, but not the whole header
    kOk,
};
PackHeaderRead ReadPackHeader(PackFile& file, PackHeader& header);

// False when the directory of `header` cannot hold its records or cannot be read.
bool LoadPackDirectory(PackFile& file, const PackHeader& header, std::vector<uint8_t>& directory);

// The records of a directory loaded for `header`; false when one runs past the directory.
bool ParsePackDirectory(const std::vector<uint8_t>& directory, const PackHeader& header, std::vector<PackRecord>& records);

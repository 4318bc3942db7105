#pragma once
// Reading an archive's header and directory with the checks a damaged archive needs: the
// directory must lie inside the file and be able to hold the records it claims; only the bytes
// the records can occupy are read.

#include <cstdint>
#include <vector>

#include "resource/pack_file.h"
#include "resource/pack_format.h"

// The longest record: a name of 255 bytes.
inline constexpr uint64_t kMaxPackRecordSize = kPackRecordFixedSize + 255;

// False when the directory of `header` does not fit the archive or cannot be read.
bool LoadPackDirectory(PackFile& file, const PackHeader& header, std::vector<uint8_t>& directory);

// The records of a directory loaded for `header`; false when one runs past the directory.
bool ParsePackDirectory(const std::vector<uint8_t>& directory, const PackHeader& header, std::vector<PackRecord>& records);

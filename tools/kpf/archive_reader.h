#pragma once
// An archive opened by the tool: header and records read with the engine's own checks.

#include <string>
#include <vector>

#include "resource/pack_entry_bytes.h"
#include "resource/pack_file.h"
#include "resource/pack_format.h"

struct OpenedArchive {
    PackFile mFile;
    PackHeader mHeader;
    std::vector<PackRecord> mRecords;
};

// False with a message naming `path` when it cannot be read or is not a pack archive.
bool OpenArchive(const std::string& path, OpenedArchive& archive, std::string& error);

// What a failed entry read means, for messages.
const char* DescribeReadFailure(PackReadStatus status);

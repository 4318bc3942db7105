/*
 * Opens an archive in stages that each need the one before: the file, the header read from it,
 * then the directory the header describes, parsed into records. The first stage to fail words the
 * message and leaves `archive` only partly filled, so callers must not use it after false. Read
 * statuses become phrases that complete a sentence such as "entry 'x' is cannot be inflated" or
 * stand in brackets.
 */
#include "archive_reader.h"

#include <cerrno>
#include <cstring>

#include "resource/pack_directory.h"

bool OpenArchive(const std::string& path, OpenedArchive& archive, std::string& error) {
    if (!archive.mFile.Open(path, 0)) {
        error = "cannot open '" + path + "': " + std::strerror(errno);
        return false;
    }
    if (ReadPackHeader(archive.mFile, archive.mHeader) != PackHeaderRead::kOk) {
        error = "'" + path + "' is not a pack archive";
        return false;
    }
    std::vector<uint8_t> directory;
    if (!LoadPackDirectory(archive.mFile, archive.mHeader, directory) ||
        !ParsePackDirectory(directory, archive.mHeader, archive.mRecords)) {
        error = "'" + path + "' has a damaged directory";
        return false;
    }
    return true;
}

const char* DescribeReadFailure(PackReadStatus status) {
    switch (status) {
        case PackReadStatus::kOk: return "intact";
        case PackReadStatus::kDamaged: return "damaged beyond repair";
        case PackReadStatus::kSizeMismatch: return "inflates to another size than recorded";
        case PackReadStatus::kInflateFailed: return "cannot be inflated";
        case PackReadStatus::kNoMemory: return "too large to read";
        case PackReadStatus::kBadCompression: return "of an unknown compression";
    }
    // Reached only by a value outside the cases above; without a default case, compilers can warn
    // when a new status is not handled.
    return "";
}

#pragma once
// Save files on disk: names within the save folder, the header and index checks, entries by
// DNO, and the composition of a new file from the old one and the pending entries. A file is
// always written whole to a temporary file in the save folder and renamed over the old one,
// so a crash, a full disk or a refused rewrite never loses the previous file.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The paths of a script's save file name: "/" counts as a backslash, a backslash (outside
// double-byte characters) and a name over 32 bytes are refused, ".sd" is appended unless the
// name ends with it (in any case). An existing file whose name differs only in ASCII case is
// the one meant. 0, or the error number (102150, 102160).
int32_t SaveFilePath(std::string_view name, std::string& enginePath, std::string& nativePath);

// The native form of an engine path (Shift-JIS, backslashes) that names a file to write.
std::string NativePathOf(std::string_view enginePath);

// The header checks: 0, 108030 (no "KSSD"), 108040 (another version).
int32_t CheckSaveHeader(std::span<const uint8_t> file);

struct SaveEntryView {
    uint8_t mKind = 0;
    uint16_t mVariable = 0;
    uint32_t mUnpacked = 0;
    std::span<const uint8_t> mData;
};
// The entry of DNO d (1..1024) of a file whose header passed: 0, 102110 when the index holds
// none, 900000 when it lies outside the file.
int32_t FindSaveEntry(std::span<const uint8_t> file, uint32_t dno, SaveEntryView& out);

// The bytes of the file that holds the old file's entries (none when `old` is empty) with
// the pending entries replacing those of the same DNO and the others appended.
struct ComposedSave {
    int32_t mError = 0;    // 900000: the old entries run past the file
    int32_t mBadDno = 0;   // a DNO outside 1..1024 met while rewriting
    std::vector<uint8_t> mBytes;
};
ComposedSave ComposeSaveFile(std::span<const uint8_t> old, const std::array<std::vector<uint8_t>, 1024>& pending);

// Replaces the file at `nativePath` with `bytes` through a temporary file beside it; the
// folder is made when missing. 0, or the errno of the failure (the old file is untouched).
int WriteSaveFile(const std::string& nativePath, std::span<const uint8_t> bytes);
// The whole file: 0, or the errno of the failure (EFBIG beyond save::kLargestFile).
int ReadSaveFile(const std::string& nativePath, std::vector<uint8_t>& out);

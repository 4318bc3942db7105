#pragma once
// One lookup result: which source holds a name and where, filled by LocateFile and consumed by
// ReadLocatedFile, which puts the bytes into mData.

#include <cstdint>
#include <string>
#include <vector>

enum FileKind : int8_t {
    kFileKindNone = 0,
    kFileKindLoose = 1,
    kFileKindPack = 2,
    kFileKindDelivered = 3,
    kFileKindMemory = 4,
};

struct FileRef {
    int32_t mSize = 0;             // size of mData after reading
    std::vector<uint8_t> mData;    // the bytes after reading; the caller's
    int8_t mKind = kFileKindNone;  // FileKind
    uint8_t mType = 0;             // file type code, or 0
    int32_t mEntry = 0;            // pack entry: position in the entry index
    int32_t mPack = 0;             // pack entry: number of the archive holding it
    int64_t mEntryDataPos = 0;     // pack entry: position of the record's compression byte
    int32_t mRecord = 0;           // compiler-delivered file: record number
    int32_t mGroup = 0;            // memory file: group 0..3
    int32_t mSlot = 0;             // memory file: slot in the group
    std::string mPath;             // loose file: the path as found on the file system
};

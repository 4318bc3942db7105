#pragma once
// The process-wide state of resource access: the registered pack archives and their entry
// index, the memory-file groups, the compiler-delivered files, the extension priorities and
// the cached folder listings of loose files. Defined together in state.cpp.

#include <array>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

inline constexpr size_t kMaxPackArchives = 100;
inline constexpr uint32_t kMaxPackEntries = 100000;
inline constexpr size_t kMemoryFileGroups = 4;
inline constexpr size_t kMemoryFileSlots = 512;

struct PackArchive {
    std::string mPath;      // as registered: folder + "\" + file name, lower-cased, for messages
    std::string mFilePath;  // the file that is opened
    uint64_t mBaseOffset = 0;
    bool mIsUpdate = false;            // "update1.kpf" .. "update9.kpf"
    std::vector<uint8_t> mDirectory;   // the records, read once at registration
};
extern std::vector<PackArchive> g_PackArchives;
// Entries counted from the archive headers while registering, against the limit.
extern uint32_t g_PackEntryTotal;

// The entry index: one element per entry of all archives, the three arrays kept in step and
// sorted by hash after registration. A name position is that of the record's name-length byte,
// counted from the archive's start.
extern std::vector<uint32_t> g_PackEntryHash;
extern std::vector<int32_t> g_PackEntryArchive;
extern std::vector<int32_t> g_PackEntryNamePos;

struct MemoryFile {
    std::string mName;
    uint8_t mType = 0;
    std::vector<uint8_t> mData;
};
struct MemoryFileGroup {
    std::vector<MemoryFile> mEntries;  // oldest first, at most kMemoryFileSlots
    uint64_t mTotalSize = 0;
};
extern std::array<MemoryFileGroup, kMemoryFileGroups> g_MemoryFileGroups;

struct DeliveredFile {
    std::string mName;
    std::vector<uint8_t> mData;
};
extern std::vector<DeliveredFile> g_DeliveredFiles;

// Extension priorities from the compiled configuration: image 1 ".png", 2 ".bmp", 3 ".jpg",
// 4 ".gif", 5 ".psb"; sound 1 ".ogg", 2 ".wav"; any other value skips the position.
extern std::array<uint8_t, 5> g_ImagePriority;
extern std::array<uint8_t, 2> g_SoundPriority;

// The file that holds the archive appended to the executable; empty: the running executable.
extern std::string g_AppendedArchiveFile;

// One folder's listing for the case-insensitive lookup of loose files.
struct LooseFolderEntry {
    std::string mName;  // as on the file system
    bool mIsDirectory = false;
};
struct LooseFolderListing {
    std::vector<LooseFolderEntry> mEntries;  // sorted by name
    // Entry positions by the name with ASCII letters lowered (how a name converted to UTF-8 is
    // matched) and with ASCII letters lowered outside double-byte characters (raw Shift-JIS).
    std::unordered_map<std::string, std::vector<uint32_t>> mByUtf8Key;
    std::unordered_map<std::string, std::vector<uint32_t>> mBySjisKey;
    int64_t mWriteTime = 0;  // the folder's, when it was read (os::FileTimeNow's clock)
    int64_t mListedAt = 0;
};
extern std::unordered_map<std::string, LooseFolderListing> g_LooseFolders;
extern std::mutex g_LooseFolderLock;

void ResetResourceState();

#pragma once
// The kinds of save entries and how each is made and restored: a table selected by the kind
// byte of the entry. Kinds 0 (one variable) and 2 (a group of variables) are the commands'
// own; kind 1 (one layer) is the layer subsystem's, installed at start-up, and
// until then a layer named by SAVE_WRITE or SAVE_LOAD is not found (101250).

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct ObjectNode;

inline constexpr uint8_t kSaveKindVariable = 0;
inline constexpr uint8_t kSaveKindLayer = 1;
inline constexpr uint8_t kSaveKindGroup = 2;
inline constexpr size_t kSaveEntryKindCount = 3;

// What an entry is made from or restored into.
struct SaveSubject {
    uint32_t mVariable = 0;  // kinds 0 and 2 restore: the target variable
    int64_t mElement = 0;
    bool mWhole = false;
    ObjectNode* mLayer = nullptr;   // kind 1: the layer node
    std::string_view mLayerPath;    // kind 1: its resolved path
    uint8_t mCategory = 0;          // kind 2 when saving: category 1..4 and value type 1..3
    uint8_t mType = 0;
    std::string_view mFilePath;     // when loading: the save file, for the damaged-file box
};

struct SaveEntryKind {
    // Appends the entry's data bytes (E) to `data`; fills the unpacked size (U) and the
    // variable number of the entry header. 0 ok, -1 after a report.
    int (*mBuild)(const SaveSubject& subject, std::vector<uint8_t>& data, uint32_t& unpacked, uint16_t& variable) =
        nullptr;
    // Restores an entry's data bytes. 0 ok, -1 after a report.
    int (*mRestore)(std::span<const uint8_t> data, uint32_t unpacked, const SaveSubject& subject) = nullptr;
};


/*
 * Keeps preloaded files as one ordered list per group in g_MemoryFileGroups and finds them by
 * scanning names from the front. A lookup leaves group and slot in a FileRef, and ReadMemoryFile
 * copies the bytes found there. Slots are plain vector positions, so appending to a full group or
 * moving an entry shifts them: a FileRef must be read before its group changes.
 */
#include "resource/memory_files.h"

#include <algorithm>
#include <new>
#include <utility>

#include "common/sjis.h"
#include "core/error_report.h"
#include "resource/state.h"

bool FindMemoryFile(FileRef& ref, std::string_view name) {
    for (size_t g = 0; g < kMemoryFileGroups; ++g) {
        int slot = FindMemoryFileSlot(static_cast<int>(g), name);
        if (slot < 0) continue;
        ref.mKind = kFileKindMemory;
        ref.mGroup = static_cast<int32_t>(g);
        ref.mSlot = slot;
        ref.mType = g_MemoryFileGroups[g].mEntries[static_cast<size_t>(slot)].mType;
        return true;
    }
    return false;
}

int ReadMemoryFile(FileRef& ref, std::string_view name) {
    const MemoryFile& file = g_MemoryFileGroups.at(static_cast<size_t>(ref.mGroup)).mEntries.at(static_cast<size_t>(ref.mSlot));
    try {
        ref.mData = file.mData;
    } catch (const std::bad_alloc&) {
        ReportErrorF(104030, true, {name});
        return -3;
    }
    ref.mSize = static_cast<int32_t>(ref.mData.size());
    return 0;
}

int FindMemoryFileSlot(int group, std::string_view name) {
    const std::vector<MemoryFile>& entries = g_MemoryFileGroups.at(static_cast<size_t>(group)).mEntries;
    for (size_t i = 0; i < entries.size(); ++i)
        if (SjisEqualNoCase(entries[i].mName, name)) return static_cast<int>(i);
    return -1;
}

void AppendMemoryFile(int group, std::string name, uint8_t type, std::vector<uint8_t> data) {
    MemoryFileGroup& g = g_MemoryFileGroups.at(static_cast<size_t>(group));
    if (g.mEntries.size() >= kMemoryFileSlots) {
        // The size is taken off before the erase, while front() is still the entry being dropped.
        g.mTotalSize -= g.mEntries.front().mData.size();
        g.mEntries.erase(g.mEntries.begin());
    }
    // Counted before the push, because data is empty once it has been moved.
    g.mTotalSize += data.size();
    g.mEntries.push_back({std::move(name), type, std::move(data)});
}

void MoveMemoryFileToEnd(int group, int slot) {
    std::vector<MemoryFile>& entries = g_MemoryFileGroups.at(static_cast<size_t>(group)).mEntries;
    auto it = entries.begin() + slot;
    // Rotating at slot 1 turns A B C D into A C D B, so the entries behind it move down by one;
    // slot must name an existing entry.
    std::rotate(it, it + 1, entries.end());
}

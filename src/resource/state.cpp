/*
 * Holds the single definitions of the shared resource variables and one function that returns them
 * to their starting values.
 */
#include "resource/state.h"

std::vector<PackArchive> g_PackArchives;
uint32_t g_PackEntryTotal = 0;
std::vector<uint32_t> g_PackEntryHash;
std::vector<int32_t> g_PackEntryArchive;
std::vector<int32_t> g_PackEntryNamePos;
std::array<MemoryFileGroup, kMemoryFileGroups> g_MemoryFileGroups;
std::vector<DeliveredFile> g_DeliveredFiles;
std::array<uint8_t, 5> g_ImagePriority = {1, 2, 3, 4, 5};
std::array<uint8_t, 2> g_SoundPriority = {1, 2};
std::string g_AppendedArchiveFile;
std::unordered_map<std::string, LooseFolderListing> g_LooseFolders;
std::mutex g_LooseFolderLock;

void ResetResourceState() {
    // The entry total and the three index arrays are cleared along with the archives, because the
    // index refers to archives in this list.
    g_PackArchives.clear();
    g_PackEntryTotal = 0;
    g_PackEntryHash.clear();
    g_PackEntryArchive.clear();
    g_PackEntryNamePos.clear();
    for (MemoryFileGroup& group : g_MemoryFileGroups) group = {};
    g_DeliveredFiles.clear();
    g_ImagePriority = {1, 2, 3, 4, 5};
    g_SoundPriority = {1, 2};
    g_AppendedArchiveFile.clear();
    // The lock covers the folder listings and is held until the function returns.
    std::lock_guard lock(g_LooseFolderLock);
    g_LooseFolders.clear();
}

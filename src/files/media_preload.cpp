/*
 * Loads a media file into a memory-file group unless that group already holds it.
 */
#include "files/media_preload.h"

#include <string>
#include <utility>

#include "resource/file_sources.h"
#include "resource/media_lookup.h"
#include "resource/memory_files.h"

int PreloadMedia(std::string_view name, int mediaClass, int group) {
    FileRef ref;
    std::string resolved;
    const int found = LocateMedia(ref, name, mediaClass, resolved);
    if (found < 0) return -1;
    // A missing file is noted but counts as success, so the calling command carries on.
    if (found == 1) {
        NoteMissingFile(name);
        return 0;
    }
    // Searched by the resolved name and before reading, so an entry already held is not read from
    // its source again.
    const int slot = FindMemoryFileSlot(group, resolved);
    if (slot >= 0) {
        MoveMemoryFileToEnd(group, slot);
        return 0;
    }
    if (ReadLocatedFile(ref, resolved) != 0) return -1;
    AppendMemoryFile(group, std::move(resolved), ref.mType, std::move(ref.mData));
    return 0;
}

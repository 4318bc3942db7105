/*
 * Collects the paths of a drop and lets scripts read them by index, with g_EngineLock held around
 * each access to the shared list. OnDropBegin empties the list, OnDropFile appends to it and
 * OnDropComplete closes the drop, leaving the names readable until the next one. The count scripts
 * see is separate from the list size, so it can be lowered and raised again without losing names.
 */
#include "window/dropped_files.h"

#include <algorithm>
#include <mutex>

#include "common/cp932.h"
#include "core/state.h"
#include "window/state.h"

std::optional<std::string> EnginePathOfDrop(std::string_view utf8Path, bool folder) {
    std::optional<std::string> path = Utf8ToCp932Strict(utf8Path);
    if (!path) return std::nullopt;
    // "/" is never the second byte of a double-byte character, so every one is a separator.
    std::replace(path->begin(), path->end(), '/', '\\');
    if (folder && (path->empty() || path->back() != '\\')) path->push_back('\\');
    // Checked after the folder's backslash is added, so that byte counts too.
    if (path->size() > kDroppedPathLimit) return std::nullopt;
    return path;
}

void OnDropBegin() {
    std::lock_guard lock(g_EngineLock);
    g_DroppedFiles.clear();
    g_DroppedFileCount = 0;
    g_DropOpen = true;
}

void OnDropFile(std::string_view utf8Path, bool folder) {
    // Converted before the lock is taken, which keeps the locked part short.
    std::optional<std::string> path = EnginePathOfDrop(utf8Path, folder);
    std::lock_guard lock(g_EngineLock);
    // A file that arrives without a drop around it is a drop of its own.
    if (!g_DropOpen) {
        g_DroppedFiles.clear();
        g_DroppedFileCount = 0;
    }
    // A path without an engine form is skipped, but a lone file has emptied the old list by now.
    if (!path || g_DroppedFiles.size() >= kDroppedFileLimit) return;
    g_DroppedFiles.push_back(std::move(*path));
    g_DroppedFileCount = static_cast<uint32_t>(g_DroppedFiles.size());
}

void OnDropComplete() {
    std::lock_guard lock(g_EngineLock);
    g_DropOpen = false;
}

uint32_t DroppedFileCount() {
    std::lock_guard lock(g_EngineLock);
    return g_DroppedFileCount;
}

int64_t DroppedFileListSize() {
    std::lock_guard lock(g_EngineLock);
    return static_cast<int64_t>(g_DroppedFiles.size());
}

void SetDroppedFileCount(int64_t count) {
    std::lock_guard lock(g_EngineLock);
    // With 3 names, 5 becomes 3 and -1 becomes 0.
    g_DroppedFileCount = static_cast<uint32_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(g_DroppedFiles.size())));
}

bool DroppedFileName(int64_t index, std::string& name) {
    std::lock_guard lock(g_EngineLock);
    // Tested against the count, so names above a lowered count are hidden.
    if (index < 0 || index >= static_cast<int64_t>(g_DroppedFileCount)) return false;
    name = g_DroppedFiles[static_cast<size_t>(index)];
    return true;
}

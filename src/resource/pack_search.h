#pragma once
// The search for pack archives at start-up: breadth first from the current folder (the game
// folder), where only a subfolder named "pac" (any case) is searched too. Archives are files
// whose names end in ".kpf" (any case); "update1.kpf" .. "update9.kpf" are kept apart, one per
// number (a later one replaces an earlier), and registered after all others.

#include <array>
#include <functional>
#include <optional>
#include <string>

struct FoundPackArchive {
    std::string mPath;      // folder + "\" + file name, lower-cased Shift-JIS, as messages name it
    std::string mFilePath;  // the file to open
    int mUpdateNumber = 0;  // 1..9 for an update archive, else 0
};

// The game folder is searched to this depth: the folder itself (1) and its "pac" subfolder.
inline constexpr int kPackSearchDepth = 1;
inline constexpr size_t kMaxQueuedFolders = 1000;
inline constexpr int kMaxFolderDepth = 32;

using UpdateArchives = std::array<std::optional<FoundPackArchive>, 9>;

// Calls `registerArchive` for each ordinary archive as it is found and fills `updates`. -1 when
// a registration fails (it has reported) or after reporting 104110 (more than 1000 folders
// queued) or 104111 (a folder 32 or more levels deep); 0 otherwise.
int SearchPackArchives(int searchDepth, const std::function<int(const FoundPackArchive&)>& registerArchive,
                       UpdateArchives& updates);

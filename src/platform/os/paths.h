#pragma once
// Where things are: the running executable, the user's folders (XDG base directories and
// user-dirs) and the runtime folder for lock files and sockets. Paths are native UTF-8 paths.

#include <string>
#include <string_view>

namespace os {

// `name` inside `folder`, with one "/" between them; `name` alone when `folder` is empty.
std::string JoinPath(const std::string& folder, std::string_view name);

// The absolute path of the running executable (/proc/self/exe).
std::string ExecutablePath();

struct UserFolders {
    std::string mDataHome;    // $XDG_DATA_HOME or ~/.local/share
    std::string mConfigHome;  // $XDG_CONFIG_HOME or ~/.config
    std::string mStateHome;   // $XDG_STATE_HOME or ~/.local/state
    std::string mDocuments;   // XDG_DOCUMENTS_DIR from user-dirs.dirs, else ~/Documents
    std::string mPictures;    // XDG_PICTURES_DIR from user-dirs.dirs, else ~/Pictures
    std::string mRuntime;     // $XDG_RUNTIME_DIR, else a private folder under /tmp (or, when
                              // that name is taken by someone else, under mDataHome)
};
UserFolders GetUserFolders();

// The current folder; empty when it cannot be known (it was removed).
std::string CurrentFolder();
// Makes `path` the current folder; false when it cannot be entered.
bool ChangeFolder(const std::string& path);
// `path` below the current folder when it is relative (it keeps its "." and ".."), else
// unchanged; also unchanged when the current folder cannot be known.
std::string AbsolutePath(const std::string& path);

bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
// A regular file this process may execute.
bool IsExecutableFile(const std::string& path);
// The folder `path` and every missing folder above it: 0, or the errno of the first folder
// that could not be made (ENOTDIR when a file stands in the way).
int MakeDirectories(const std::string& path);

}  // namespace os

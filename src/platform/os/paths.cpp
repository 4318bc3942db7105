#include "platform/os/paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/os/environment.h"
#include "platform/os/file.h"

namespace os {
namespace {

// An environment value that the XDG rules accept: set and absolute.
std::string AbsoluteEnv(const char* name) {
    std::optional<std::string> value = EnvironmentValue(name);
    if (!value || value->empty() || value->front() != '/') return {};
    return *value;
}

std::string HomeFolder() {
    std::string home = AbsoluteEnv("HOME");
    if (!home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return "/";
}

// The value of `key` in a user-dirs.dirs text: KEY="$HOME/sub" or KEY="/absolute", with
// backslash escapes inside the quotes. Empty when the key is absent or the value is not a path.
std::string UserDirValue(std::string_view text, std::string_view key, const std::string& home) {
    std::string result;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        size_t at = line.find_first_not_of(" \t");
        if (at == std::string_view::npos || line[at] == '#') continue;
        std::string_view rest = line;
        rest.remove_prefix(at);
        if (rest.substr(0, key.size()) != key) continue;
        rest.remove_prefix(key.size());
        if (rest.empty() || rest.front() != '=') continue;
        rest.remove_prefix(1);
        if (rest.empty() || rest.front() != '"') continue;
        rest.remove_prefix(1);
        std::string value;
        bool closed = false;
        for (size_t i = 0; i < rest.size(); ++i) {
            if (rest[i] == '\\' && i + 1 < rest.size()) {
                value += rest[++i];
            } else if (rest[i] == '"') {
                closed = true;
                break;
            } else {
                value += rest[i];
            }
        }
        if (!closed) continue;
        constexpr std::string_view kHome = "$HOME";
        if (value.compare(0, kHome.size(), kHome) == 0 &&
            (value.size() == kHome.size() || value[kHome.size()] == '/')) {
            value = home + value.substr(kHome.size());
        }
        if (value.empty() || value.front() != '/') continue;
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        result = value;  // the last assignment wins, as when the file is sourced by a shell
    }
    return result;
}

// A folder that belongs to us alone: a real directory (no link), our owner, no access for
// others. A folder that we own with too wide a mode is narrowed.
bool IsPrivateFolder(const std::string& path) {
    struct stat info{};
    if (lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) return false;
    if ((info.st_mode & 077) != 0 && chmod(path.c_str(), 0700) != 0) return false;
    return true;
}

bool MakePrivateFolder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return IsPrivateFolder(path);
}

std::string RuntimeFolder(const std::string& dataHome) {
    std::string runtime = AbsoluteEnv("XDG_RUNTIME_DIR");
    if (!runtime.empty() && IsDirectory(runtime)) return runtime;
    std::string underTmp = "/tmp/kavori-" + std::to_string(getuid());
    if (MakePrivateFolder(underTmp)) return underTmp;
    // Someone else took the name under /tmp: a private folder in the user's own data home.
    std::string inHome = JoinPath(dataHome, "kavori/runtime");
    if (MakeDirectories(JoinPath(dataHome, "kavori")) == 0 && MakePrivateFolder(inHome)) return inHome;
    return {};
}

}  // namespace

std::string JoinPath(const std::string& folder, std::string_view name) {
    if (folder.empty() || folder.back() == '/') return folder + std::string(name);
    return folder + "/" + std::string(name);
}

std::string ExecutablePath() {
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<size_t>(length) < buffer.size()) return std::string(buffer.data(), static_cast<size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

UserFolders GetUserFolders() {
    UserFolders folders;
    std::string home = HomeFolder();
    folders.mDataHome = AbsoluteEnv("XDG_DATA_HOME");
    if (folders.mDataHome.empty()) folders.mDataHome = JoinPath(home, ".local/share");
    folders.mConfigHome = AbsoluteEnv("XDG_CONFIG_HOME");
    if (folders.mConfigHome.empty()) folders.mConfigHome = JoinPath(home, ".config");
    folders.mStateHome = AbsoluteEnv("XDG_STATE_HOME");
    if (folders.mStateHome.empty()) folders.mStateHome = JoinPath(home, ".local/state");
    // A few lines; a larger file is none that the desktop wrote, and the defaults hold.
    constexpr uint64_t kLargestUserDirs = 65536;
    std::string userDirs;
    ReadWholeFile(JoinPath(folders.mConfigHome, "user-dirs.dirs"), kLargestUserDirs, userDirs);
    folders.mDocuments = UserDirValue(userDirs, "XDG_DOCUMENTS_DIR", home);
    if (folders.mDocuments.empty()) folders.mDocuments = JoinPath(home, "Documents");
    folders.mPictures = UserDirValue(userDirs, "XDG_PICTURES_DIR", home);
    if (folders.mPictures.empty()) folders.mPictures = JoinPath(home, "Pictures");
    folders.mRuntime = RuntimeFolder(folders.mDataHome);
    return folders;
}

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
}

bool ChangeFolder(const std::string& path) { return chdir(path.c_str()) == 0; }

std::string AbsolutePath(const std::string& path) {
    if (path.empty() || path.front() == '/') return path;
    std::string here = CurrentFolder();
    return here.empty() ? path : JoinPath(here, path);
}

bool IsDirectory(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsExecutableFile(const std::string& path) { return IsRegularFile(path) && access(path.c_str(), X_OK) == 0; }

int MakeDirectories(const std::string& path) {
    if (path.empty()) return ENOENT;
    // Each folder of the path in turn, so the error is the one of the folder that failed
    // (EROFS on a read-only disk, EACCES), not that of a later look at what is missing.
    for (size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        std::string folder = path.substr(0, end);
        if (!folder.empty() && folder.back() != '/' && !IsDirectory(folder) && mkdir(folder.c_str(), 0777) != 0) {
            int error = errno;
            // Made meanwhile by someone else: as good as made here.
            if (error != EEXIST) return error;
            if (!IsDirectory(folder)) return ENOTDIR;
        }
        if (end == std::string::npos) return 0;
    }
}

}  // namespace os

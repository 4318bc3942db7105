#include "config/settings_file.h"

#include <algorithm>
#include <vector>

#include "core/state.h"
#include "platform/os/file.h"
#include "platform/os/replacing_file.h"

std::string GameFolderFile(const char* fileName) {
    std::string path = g_ExeDirNative;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + fileName;
}

bool ReadSettingsFile(const std::string& path, settings::Words& words) {
    words.fill(0);
    os::File file;
    if (file.Open(path, os::File::Access::kRead) != 0) return false;
    // Only a file is read (a pipe or a device in its place is as good as none), and of it only
    // the first 128 bytes count; a longer file's rest is never read.
    const os::FileStatus status = file.Status();
    if (!status.mIsFile) return false;
    std::vector<uint8_t> bytes(settings::kFileBytes);
    int64_t size = status.mSize;
    bytes.resize(size < 0 ? 0 : std::min<size_t>(static_cast<size_t>(size), settings::kFileBytes));
    if (file.ReadAt(0, bytes) != 0) bytes.clear();
    words = settings::DecodeWords(bytes);
    return true;
}

settings::Words SettingsForEditing(const std::string& path, settings::SettingsFile file) {
    settings::Words words{};
    if (!ReadSettingsFile(path, words)) words = settings::DefaultWords(file);
    return words;
}

int WriteSettingsFile(const std::string& path, const settings::Words& words) {
    return os::ReplaceFile(path, settings::EncodeWords(words), os::KeptMode(path));
}

#include "shell/game_paths.h"

#include <dirent.h>

#include <filesystem>

#include "common/cp932.h"
#include "common/sjis.h"
#include "core/state.h"
#include "platform/os/paths.h"

namespace {

bool EndsWithNoCase(const std::string& name, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    return name.size() >= n && SjisEqualNoCase(std::string_view(name).substr(name.size() - n), suffix);
}

bool HoldsGameData(const std::string& folder) {
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return false;
    bool found = false;
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        std::string path = folder + "/" + name;
        if ((EndsWithNoCase(name, ".kpf") && os::IsRegularFile(path)) ||
            ((SjisEqualNoCase(name, "pac") || SjisEqualNoCase(name, "ksbin")) && os::IsDirectory(path))) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::string WithTrailingBackslash(std::string name) {
    if (name.empty() || name.back() != '\\') name += '\\';
    return name;
}

std::string ColonsForBackslashes(std::string name) {
    for (size_t i = 0; i < name.size(); i += SjisCharLength(name, i))
        if (name[i] == '\\') name[i] = ':';
    return name;
}

}  // namespace

std::string ChooseGameFolder(const std::string& exeDir, const std::string& gameDirOption, bool appendedData) {
    if (appendedData || HoldsGameData(exeDir) || gameDirOption.empty()) return exeDir;
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(gameDirOption, ec);
    return ec ? gameDirOption : absolute.lexically_normal().string();
}

std::string EngineNameOfPath(const std::string& nativePath) {
    std::string name = Utf8ToCp932(nativePath);
    for (size_t i = 0; i < name.size(); i += SjisCharLength(name, i))
        if (name[i] == '/') name[i] = '\\';
    SjisLowerAscii(name);
    return name;
}

void BuildPaths(const std::string& exePath, const std::string& gameFolder) {
    g_ExePath = EngineNameOfPath(exePath);
    std::string native = gameFolder;
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    g_ExeDirNative = native;
    g_ExeDir = WithTrailingBackslash(EngineNameOfPath(native));
    // One binary serves many games, so a game's identity is its folder with the executable.
    g_InstanceName = ColonsForBackslashes(g_ExePath + "|" + g_ExeDir);
    g_FolderInstanceName = ColonsForBackslashes(g_ExeDir);
    os::UserFolders folders = os::GetUserFolders();
    g_AppDataFolder = folders.mDataHome;
    g_DocumentsFolder = folders.mDocuments;
}

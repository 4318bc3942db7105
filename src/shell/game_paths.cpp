/*
 * Decides which folder the game is played from and derives the process-wide path globals from it.
 * HoldsGameData is the shared test for a game folder, used here and by the chooser and the recent
 * list. ChooseGameFolder picks the folder, and BuildPaths turns such a folder into the globals
 * that the instance guards and the start-up read.
 */
#include "shell/game_paths.h"

#include <filesystem>
#include <vector>

#include "common/sjis.h"
#include "core/state.h"
#include "platform/os/folder_listing.h"
#include "resource/file_names.h"
#include "platform/os/paths.h"

namespace {

// The length is tested first because size() - n would wrap for a shorter name. For "data.KPF" the
// last 4 of 8 bytes are compared.
bool EndsWithNoCase(const std::string& name, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    return name.size() >= n && SjisEqualNoCase(std::string_view(name).substr(name.size() - n), suffix);
}

}  // namespace

bool HoldsGameData(const std::string& folder) {
    std::vector<os::FolderEntry> entries;
    os::ListFolder(folder, entries);
    for (const os::FolderEntry& entry : entries) {
        const std::string& name = entry.mName;
        if (entry.mKind == os::EntryKind::kFile && EndsWithNoCase(name, ".kpf")) return true;
        // The kind counts too: a plain file called "pac" does not make a game folder.
        if (entry.mKind == os::EntryKind::kFolder && (SjisEqualNoCase(name, "pac") || SjisEqualNoCase(name, "ksbin")))
            return true;
    }
    return false;
}

namespace {

std::string WithTrailingBackslash(std::string name) {
    if (name.empty() || name.back() != '\\') name += '\\';
    return name;
}

// Steps by whole Shift-JIS characters, since the second byte of one can be 0x5C, the backslash:
// 0x95 0x5C is a single character and must stay intact.
std::string ColonsForBackslashes(std::string name) {
    for (size_t i = 0; i < name.size(); i += SjisCharLength(name, i))
        if (name[i] == '\\') name[i] = ':';
    return name;
}

}  // namespace

std::string ChooseGameFolder(const std::string& exeDir, const std::string& gameDirOption, bool appendedData) {
    if (appendedData || HoldsGameData(exeDir) || gameDirOption.empty()) return exeDir;
    std::string absolute = os::AbsolutePath(gameDirOption);
    // Once absolute, the path is put in its normal form by name alone ("." and ".." taken away).
    return absolute.front() == '/' ? std::filesystem::path(absolute).lexically_normal().string() : gameDirOption;
}

void BuildPaths(const std::string& exePath, const std::string& gameFolder) {
    g_ExePath = EngineNameOfPath(exePath);
    std::string native = gameFolder;
    while (native.size() > 1 && native.back() == '/') native.pop_back();
    g_ExeDirNative = native;
    g_ExeDir = WithTrailingBackslash(EngineNameOfPath(native));
    // One binary serves many games, so a game's identity is its folder with the executable.
    g_InstanceName = ColonsForBackslashes(g_ExePath + "|" + g_ExeDir);
    // Without the executable in the name, two different executables started on one folder meet at
    // the same guard.
    g_FolderInstanceName = ColonsForBackslashes(g_ExeDir);
    os::UserFolders folders = os::GetUserFolders();
    g_AppDataFolder = folders.mDataHome;
    g_DocumentsFolder = folders.mDocuments;
}

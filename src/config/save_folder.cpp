/*
 * Works out the folder that saves are written to and leaves it in g_SaveFolder. SelectSaveFolder
 * runs first: it takes the mode from the settings file and builds a path with the common game
 * name. NameSharedEngineSaveFolder relies on that mode and on the window title, so it must come
 * after both are set; it then rebuilds the path with a name of the game's own. Both go through
 * SaveFolderFor, which keeps the two paths alike but for that one part.
 */
#include "config/save_folder.h"

#include <array>
#include <cstdio>

#include "common/murmur_hash2.h"
#include "common/sjis.h"
#include "config/game_name.h"
#include "config/state.h"
#include "config/user_settings.h"
#include "core/state.h"

namespace {

// A folder name without its trailing backslash, so that the save path's own separator is the
// only one.
std::string WithoutTrailingSeparator(std::string folder) {
    while (!folder.empty() && folder.back() == '\\') folder.pop_back();
    return folder;
}

// The folder part of an engine path, up to and with its last backslash.
std::string_view FolderOf(std::string_view path) {
    // Steps by whole characters, since the second byte of a Shift-JIS character can have the value
    // of a backslash: 表 is 0x95 0x5C, and a plain byte search would split the path inside it.
    size_t at = std::string_view::npos;
    for (size_t i = 0; i < path.size(); i += SjisCharLength(path, i))
        if (path[i] == '\\') at = i;
    return at == std::string_view::npos ? std::string_view() : path.substr(0, at + 1);
}

}  // namespace

std::string SaveFolderFor(int32_t mode, const std::string& appDataFolder, const std::string& documentsFolder,
                          std::string_view gameName) {
    // Starts with its own backslash, so the base folder must come without one: "C:\Docs\" in mode
    // 2 gives "C:\Docs\MySoftware_SaveData\MyGame\save\".
    std::string savePath = "\\MySoftware_SaveData\\" + std::string(gameName) + "\\save\\";
    switch (mode) {
        case 1: return WithoutTrailingSeparator(appDataFolder) + savePath;
        case 2: return WithoutTrailingSeparator(documentsFolder) + savePath;
        case 3: return WithoutTrailingSeparator(documentsFolder) + "\\My Games" + savePath;
        default: return "save\\";
    }
}

int SelectSaveFolder() {
    std::array<int32_t, 32> words{};
    g_SaveFolderMode = 0;
    // A missing file, or a word outside 0..3, leaves mode 0.
    if (ReadSettingsWords("kssfs.dat", words) && words[21] >= 0 && words[21] <= 3) g_SaveFolderMode = words[21];
    g_SaveFolder = SaveFolderFor(g_SaveFolderMode, g_AppDataFolder, g_DocumentsFolder);
    return 0;
}

bool PlayedThroughSharedEngine() {
    return !g_AppendedData && !SjisEqualNoCase(FolderOf(g_ExePath), g_ExeDir);
}

std::string SharedEngineGameName(std::string_view titleSjis, std::string_view gameFolder) {
    // Eight digits and the terminator; "%08x" pads a small hash with zeros, so the suffix has the
    // same length for every folder.
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x", MurmurHash2(gameFolder));
    return TitleAsFileName(titleSjis) + "-" + hash;
}

void NameSharedEngineSaveFolder() {
    if (g_SaveFolderMode == 0 || !PlayedThroughSharedEngine()) return;
    g_SaveFolder = SaveFolderFor(g_SaveFolderMode, g_AppDataFolder, g_DocumentsFolder,
                                 SharedEngineGameName(g_WindowTitle, g_ExeDirNative));
}

#include "config/save_folder.h"

#include <array>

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

}  // namespace

std::string SaveFolderFor(int32_t mode, const std::string& appDataFolder, const std::string& documentsFolder) {
    static constexpr const char* kSavePath = "\\MySoftware_SaveData\\MyGame\\save\\";
    switch (mode) {
        case 1: return WithoutTrailingSeparator(appDataFolder) + kSavePath;
        case 2: return WithoutTrailingSeparator(documentsFolder) + kSavePath;
        case 3: return WithoutTrailingSeparator(documentsFolder) + "\\My Games" + kSavePath;
        default: return "save\\";
    }
}

int SelectSaveFolder() {
    std::array<int32_t, 32> words{};
    g_SaveFolderMode = 0;
    if (ReadSettingsWords("kssfs.dat", words) && words[21] >= 0 && words[21] <= 3) g_SaveFolderMode = words[21];
    g_SaveFolder = SaveFolderFor(g_SaveFolderMode, g_AppDataFolder, g_DocumentsFolder);
    return 0;
}

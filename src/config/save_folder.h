#pragma once
// The save folder: the file "kssfs.dat" in the game folder selects one of four places (word
// 21); the folder itself is made when a save is first written.

#include <cstdint>
#include <string>

// Always 0; sets g_SaveFolderMode and g_SaveFolder.
int SelectSaveFolder();
// The folder of a mode: 0 "save\" in the game folder, 1 the application-data folder, 2 the
// documents folder, 3 the documents folder's "My Games"; 1..3 followed by
// "\MySoftware_SaveData\MyGame\save\".
std::string SaveFolderFor(int32_t mode, const std::string& appDataFolder, const std::string& documentsFolder);

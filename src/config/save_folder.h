#pragma once
// The save folder: the file "kssfs.dat" in the game folder selects one of four places (word
// 21); the folder itself is made when a save is first written.

#include <cstdint>
#include <string>
#include <string_view>

// Always 0; sets g_SaveFolderMode and g_SaveFolder.
int SelectSaveFolder();
// The folder of a mode: 0 "save\" in the game folder, 1 the application-data folder, 2 the
// documents folder, 3 the documents folder's "My Games"; 1..3 followed by
// "\MySoftware_SaveData\" + the game's name + "\save\" (the engine's name is "MyGame").
std::string SaveFolderFor(int32_t mode, const std::string& appDataFolder, const std::string& documentsFolder,
                          std::string_view gameName = "MyGame");

// Whether the game is played through an engine that lives in another folder (`kavori --game
// DIR`), which may play any number of games; a game shipped with its own copy of the engine (or
// bundled into it) is not.
bool PlayedThroughSharedEngine();
// The name that keeps the saves of such a game apart in modes 1..3, where every game would
// otherwise write into the same "MyGame": its title as a file name, "-", and 8 hexadecimal
// digits of a hash of its folder's path (two copies of one game keep their saves apart too).
std::string SharedEngineGameName(std::string_view titleSjis, std::string_view gameFolder);
// Once the title is known (after the compiled configuration): gives a game played through a
// shared engine its own save folder in modes 1..3.
void NameSharedEngineSaveFolder();

#pragma once
// The process-wide paths: the executable, the game folder (as an engine name and as a path
// the system opens), the names of the instance guards, the user's folders.

#include <string>

// Whether a folder holds game data: a pack archive, or a "pac" or "ksbin" folder (names in any
// case).
bool HoldsGameData(const std::string& folder);

// The game folder: the executable's own folder when it holds game data (appended data, a
// pack archive, a "pac" or "ksbin" folder), else `gameDirOption`, else the executable's folder.
std::string ChooseGameFolder(const std::string& exeDir, const std::string& gameDirOption, bool appendedData);

// Fills g_ExePath, g_ExeDir, g_ExeDirNative, g_InstanceName, g_FolderInstanceName,
// g_AppDataFolder and g_DocumentsFolder.
void BuildPaths(const std::string& exePath, const std::string& gameFolder);

#pragma once
// The file names that commands give, checked against the game folder: a constant name that the
// engine would not find there (none of its loose files or pack entries, with the extensions
// the project tries for a name without one) is most likely misspelt, and the engine shows such
// a picture as an empty image without a word.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ksasm {

// Whether the game folder holds a file by the engine's name for it (lower case, backslashes).
using GameFileLookup = std::function<bool(std::string_view engineName)>;

enum class FileKind : uint8_t { kImage, kSound, kExact };

// The kind of file an argument of a command names, or null when it names none (a layer path,
// a save file the game writes, a query).
const FileKind* FileArgumentKind(std::string_view command, std::string_view argument);

// The engine's form of a script's file name (Shift-JIS): ASCII letters lowered, "/" as "\".
std::string EngineFileName(std::string_view sjis);

// The names the engine would try for `name`: the name itself when it has an extension, else
// the name with each extension of the priority list (1 png, 2 bmp, 3 jpg, 4 gif, 5 psb for
// images; 1 ogg, 2 wav for sounds).
std::vector<std::string> CandidateNames(const std::string& engineName, FileKind kind,
                                        const std::array<uint8_t, 8>& imageOrder,
                                        const std::array<uint8_t, 4>& soundOrder);

// Every file of a game folder by its engine name: the loose files below it and the entries of
// the pack archives in it and in its "pac" folder. False with `error` set when the folder
// cannot be read.
bool ListGameFiles(const std::string& folder, std::vector<std::string>& names, std::string& error);

}  // namespace ksasm

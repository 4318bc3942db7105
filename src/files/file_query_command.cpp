/*
 * Answers a script's question about one name by writing the result into a target variable.
 * FileQueryCommand picks the kind of name from the arguments given, then answers one question:
 * existence first, then size, then program. Existence is looked up in every file source, while
 * size and program need a loose file on disk. When no name was given, the answer is 0 or an empty
 * text.
 */
#include "files/file_query_command.h"

#include <array>
#include <string>
#include <string_view>

#include "common/cp932.h"
#include "files/target_kind.h"
#include "platform/os/file_launch.h"
#include "platform/os/file_system.h"
#include "resource/file_names.h"
#include "resource/file_sources.h"
#include "resource/loose_files.h"
#include "script/argument_fetch.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kSlot = 22;

enum : uint32_t {
    kFolder = 0,
    kFile = 1,
    kImage = 2,
    kSound = 3,
    kExists = 4,
    kSize = 5,
    kProgram = 6,
    kTarget = 7,
};

// How long the desktop may take for each question about a file's program.
constexpr int kDesktopAnswerMs = 2000;

// The name, then the name with each ending, in any source.
bool FoundWithEndings(const std::string& name, std::initializer_list<std::string_view> endings) {
    FileRef ref;
    if (LocateFile(ref, name, false) > 0) return true;
    for (std::string_view ending : endings) {
        // Each attempt gets a fresh FileRef, so nothing from an earlier lookup carries over.
        FileRef probe;
        if (LocateFile(probe, name + std::string(ending), false) > 0) return true;
    }
    return false;
}

bool FolderExists(const std::string& name) {
    // Trailing backslashes are dropped before the lookup, but a name that is just one backslash is
    // kept.
    std::string folder = name;
    while (folder.size() > 1 && folder.back() == '\\') folder.pop_back();
    std::string path;
    return FindLooseFolder(folder, path);
}

int64_t Exists(uint32_t kind, const std::string& name) {
    switch (kind) {
        case kFolder: return FolderExists(name) ? 1 : 0;
        case kFile: return FoundWithEndings(name, {}) ? 1 : 0;
        // The name is tried as given before any ending: "title" is found when only "title.png"
        // exists.
        case kImage: return FoundWithEndings(name, {".bmp", ".png", ".jpg", ".gif", ".psd"}) ? 1 : 0;
        default: return FoundWithEndings(name, {".ogg", ".wav"}) ? 1 : 0;
    }
}

// Only a file on disk has a size here; a folder, a pack entry or a missing file has 0.
int64_t SizeOf(uint32_t kind, const std::string& name) {
    std::string path;
    if (kind != kFile || !FindLooseFile(name, path)) return 0;
    return os::StatPath(path).mSize;
}

// The associated program in the engine's name form (backslashes), or empty.
std::string ProgramOf(uint32_t kind, const std::string& name) {
    std::string path;
    if (kind == kFolder || !FindLooseFile(name, path)) return {};
    std::string program = Utf8ToCp932(os::AssociatedProgram(path, kDesktopAnswerMs));
    // Replacing single bytes is sound here: in code page 932 the value of a slash never occurs as
    // the second byte of a character.
    for (char& c : program)
        if (c == '/') c = '\\';
    return program;
}

int8_t WriteNumber(const ArgumentTarget& target, int64_t value) {
    // A target of the wrong kind is reported and nothing is written to it.
    if (!TargetTakes(target, false)) return -1;
    WriteInt(target.mVariable, target.mElement, value);
    return 0;
}

}  // namespace

int8_t FileQueryCommand() {
    if (FetchArguments(kSlot) != 0) return -1;
    uint32_t kind = kFolder;
    bool named = false;
    // The loop does not stop at the first match, so the highest id given wins: with both a file
    // and an image name, the image name is used.
    for (uint32_t id : {kFolder, kFile, kImage, kSound}) {
        if (ArgGiven(id) == 0) continue;
        kind = id;
        named = true;
    }
    const std::string name = named ? NormaliseFileName(ArgString(kind)) : std::string();
    if (ArgGiven(kTarget) == 0) return 0;
    const ArgumentTarget target = ArgTarget(kTarget);
    if (ArgGiven(kExists) != 0) return WriteNumber(target, named ? Exists(kind, name) : 0);
    if (ArgGiven(kSize) != 0) return WriteNumber(target, named ? SizeOf(kind, name) : 0);
    if (ArgGiven(kProgram) != 0) {
        const VariableEntry* entry = FindVariable(target.mVariable);
        // Unlike the two numeric questions, a target that holds no text is not reported as an
        // error; it receives 0 and the command succeeds.
        if (entry == nullptr || entry->mType != kbn::kTypeString) {
            WriteInt(target.mVariable, target.mElement, 0);
            return 0;
        }
        // A file without a known program gives an empty text, which is still written and replaces
        // the old value.
        const std::string program = named ? ProgramOf(kind, name) : std::string();
        WriteString(target.mVariable, target.mElement, program.data(), program.size());
    }
    return 0;
}

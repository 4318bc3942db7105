// kscfg: the player's settings files of a game folder (kscfg.dat, kssfs.dat), shown and
// changed field by field.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/settings_layout.h"
#include "config/settings_file.h"

using namespace settings;

namespace {

// Printed to stdout for --help, and to stderr when the command line has no usable folder. The word
// range 0..31 in the text is repeated in ParseChange's error message, while the check itself uses
// kWordCount, so the three must change together.
constexpr const char* kHelp = R"(kscfg - the player's settings of a KAVORI game folder

usage:
  kscfg GAME_DIR
      Shows kscfg.dat (the user settings) and kssfs.dat (where saves go) field by field:
      each field's name, its value and what the value means.
  kscfg GAME_DIR NAME=VALUE ...
      Changes the named fields and writes the files they belong to. A VALUE is one of the
      field's value names or its number. A file that does not exist yet starts with every
      field at the value that gives what the engine does without it. kscfg.dat's words that
      no field reads can be set as wordN=NUMBER (N 0..31), to ship a file as a game needs it.
  kscfg --fields
      Lists every field with its values.
  kscfg --help
      Shows this text.

The files are replaced whole (a temporary file renamed over the old one), so an interrupted
write leaves the old file. Both formats are described in docs/formats.md. The engine shows
the same fields in its settings window: kavori --game GAME_DIR -- /kscfg.
Exit codes: 0 success, 1 a file could not be written, 2 a wrong command line.
)";

const char* FileName(SettingsFile file) { return file == SettingsFile::kUser ? kUserFileName : kSaveFolderFileName; }

// Walks the same SettingFields() table that Show and FindSettingField use, so the value names
// printed here are the ones the table offers for changes.
void ListFields() {
    for (const SettingField& field : SettingFields()) {
        // The copy into std::string gives %s a terminated string and lets the column width pad it;
        // %.*s takes pointer and length instead, so it needs no terminator.
        std::printf("%-22s %s word %d: %.*s / %.*s%s\n", std::string(field.mName).c_str(), FileName(field.mFile),
                    field.mWord, static_cast<int>(field.mJapanese.size()), field.mJapanese.data(),
                    static_cast<int>(field.mEnglish.size()), field.mEnglish.data(),
                    field.mLinuxEffect ? "" : " (read by the engine; no effect on Linux)");
        // The default is recognised by its number, by comparing the choice's value with the
        // field's mDefault.
        for (const SettingChoice& choice : field.mChoices)
            std::printf("    %-18s %d  %.*s%s\n", std::string(choice.mName).c_str(), choice.mValue,
                        static_cast<int>(choice.mEnglish.size()), choice.mEnglish.data(),
                        choice.mValue == field.mDefault ? " (default)" : "");
    }
}

// Prints one file without ever writing it. When the file cannot be read, the default words stand
// in, so every field still gets a line.
void Show(const std::string& folder, SettingsFile file) {
    std::string path = folder + "/" + FileName(file);
    Words words{};
    bool present = ReadSettingsFile(path, words);
    if (!present) words = DefaultWords(file);
    std::printf("%s%s\n", path.c_str(), present ? "" : " (missing: the engine's defaults)");
    // Marks the words that some field of this file covers, so that the loop at the end can list
    // the remaining ones.
    std::vector<bool> read(kWordCount);
    for (const SettingField& field : SettingFields()) {
        if (field.mFile != file) continue;
        read[field.mWord] = true;
        // A stored number may match none of the field's choices; FindChoice then gives null and
        // the raw number is still shown beside the note.
        const SettingChoice* choice = FindChoice(field, words[field.mWord]);
        std::printf("  %-22s %11d  %s\n", std::string(field.mName).c_str(), words[field.mWord],
                    choice != nullptr ? std::string(choice->mName).c_str() : "(not a value of this field: the default)");
    }
    // Uncovered words are listed for the user file only, the same file that wordN=NUMBER changes.
    // Zero words are left out to keep the list short.
    if (file != SettingsFile::kUser) return;
    for (size_t i = 0; i < kWordCount; ++i)
        if (!read[i] && words[i] != 0) std::printf("  word%-18zu %11d  (not read by the engine)\n", i, words[i]);
}

// One parsed NAME=VALUE: the file it belongs to, the index of the word in that file and the number
// to store there.
struct Change {
    SettingsFile mFile;
    size_t mWord;
    int32_t mValue;
};

// Turns one argument into a Change without touching a file. Field names are tried first, then the
// wordN form. On false, `error` holds the message and `change` is left as it was.
bool ParseChange(std::string_view text, Change& change, std::string& error) {
    size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        error = "expected NAME=VALUE, found '" + std::string(text) + "'";
        return false;
    }
    // The split is at the first '=', so any later one belongs to the value.
    std::string_view name = text.substr(0, equals), value = text.substr(equals + 1);
    if (const SettingField* field = FindSettingField(name)) {
        const SettingChoice* choice = ParseChoice(*field, value);
        if (choice == nullptr) {
            error = "'" + std::string(value) + "' is not a value of " + std::string(name) + " (kscfg --fields lists them)";
            return false;
        }
        change = {field->mFile, field->mWord, choice->mValue};
        return true;
    }
    // substr clamps to the length, so a name shorter than four characters simply fails the
    // comparison.
    if (name.substr(0, 4) == "word") {
        char* end = nullptr;
        std::string number(name.substr(4)), v(value);
        unsigned long word = std::strtoul(number.c_str(), &end, 10);
        long long parsed = 0;
        char* valueEnd = nullptr;
        // The whole rest of the name must be digits strtoul accepts: "word" alone is empty,
        // "word5x" stops at 'x', and "word32" fails the range check.
        if (!number.empty() && *end == '\0' && word < kWordCount) {
            // strtoll sets errno on overflow but never clears it, so an old error would otherwise
            // reject a good number.
            errno = 0;
            parsed = std::strtoll(v.c_str(), &valueEnd, 10);
            // Parsing in 64 bits lets the range be checked before narrowing: word5=3000000000
            // parses but exceeds INT32_MAX and is refused, while word5=-1 stores -1 in word 5.
            if (!v.empty() && *valueEnd == '\0' && errno == 0 && parsed >= INT32_MIN && parsed <= INT32_MAX) {
                change = {SettingsFile::kUser, word, static_cast<int32_t>(parsed)};
                return true;
            }
        }
        error = "wordN=NUMBER takes N from 0 to 31 and a 32-bit number, found '" + std::string(text) + "'";
        return false;
    }
    error = "no field is named '" + std::string(name) + "' (kscfg --fields lists them)";
    return false;
}

// Applies the changes file by file, the user file first; a failure there returns 1 before the save
// folder file is reached.
int Write(const std::string& folder, const std::vector<Change>& changes) {
    for (SettingsFile file : {SettingsFile::kUser, SettingsFile::kSaveFolder}) {
        std::string path = folder + "/" + FileName(file);
        Words words = SettingsForEditing(path, file);
        bool touched = false;
        for (const Change& change : changes) {
            if (change.mFile != file) continue;
            // Changes apply in command-line order, so the last one wins when two name the same
            // word.
            words[change.mWord] = change.mValue;
            touched = true;
        }
        // A file that no change names is neither rewritten nor created.
        if (!touched) continue;
        if (int failure = WriteSettingsFile(path, words); failure != 0) {
            std::fprintf(stderr, "kscfg: cannot write %s: %s\n", path.c_str(), std::strerror(failure));
            return 1;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--fields") {
        ListFields();
        return 0;
    }
    // An empty folder is refused because the path would become "/" plus the file name, at the root
    // of the file system. A folder whose name begins with '-' has to be given as ./-name.
    if (args.empty() || args[0].empty() || args[0][0] == '-') {
        std::fprintf(stderr, "%s%s", args.empty() ? "" : "kscfg: unknown option\n\n", kHelp);
        return 2;
    }
    std::string folder(args[0]);
    if (args.size() == 1) {
        Show(folder, SettingsFile::kUser);
        Show(folder, SettingsFile::kSaveFolder);
        return 0;
    }
    // Every argument is parsed before Write runs, so a mistake in the last one leaves both files
    // unchanged.
    std::vector<Change> changes;
    for (size_t i = 1; i < args.size(); ++i) {
        Change change{};
        std::string error;
        if (!ParseChange(args[i], change, error)) {
            std::fprintf(stderr, "kscfg: %s\n", error.c_str());
            return 2;
        }
        changes.push_back(change);
    }
    return Write(folder, changes);
}

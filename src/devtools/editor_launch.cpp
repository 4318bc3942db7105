#include "devtools/editor_launch.h"

#include <array>
#include <cctype>

#include "platform/os/file_launch.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "resource/file_names.h"

namespace {

// How long the desktop may take for each question about the file's editor.
constexpr int kDesktopAnswerMs = 2000;

struct EditorFormat {
    std::string_view mProgram;
    std::string_view mFormat;  // %d the line, %s the path, %c a double quote
};

// The Windows editors the engine has always known, then the common editors of Linux desktops,
// which all take the file and a line in one of these forms.
constexpr std::array<EditorFormat, 28> kEditors{{
    {"apsaly.exe", " /j%d %s"},
    {"EmEditor.exe", " %c%s%c /l %d"},
    {"Ginnie.exe", " %c%s%c /r%d"},
    {"GinnieFE.exe", " %c%s%c /r%d"},
    {"Jcref.exe", " %c%s%c /r%d"},
    {"JmEdit2.exe", " %c%s%c/%d"},
    {"K2Editor.exe", " %s /j%d"},
    {"MIW.exe", " %c%s+%d%c"},
    {"oseditor2.exe", " /j%d %s"},
    {"otbedit.exe", " %s /r%d"},
    {"QXW32.exe", " -J%d %c%s%c"},
    {"tepa.exe", " /j%d %c%s%c"},
    {"TeraPad.exe", " /jl=%d %s"},
    {"whinny.exe", " %c%s/%d%c"},
    {"WZEDITOR.exe", " %s /j%d"},
    {"sakura.exe", " %c%s%c -Y=%d"},
    {"hidemaru.exe", " /j%d %c%s%c"},
    {"gedit", " +%d %c%s%c"},
    {"pluma", " +%d %c%s%c"},
    {"xed", " +%d %c%s%c"},
    {"geany", " +%d %c%s%c"},
    {"gvim", " +%d %c%s%c"},
    {"emacs", " +%d %c%s%c"},
    {"kate", " -l %d %c%s%c"},
    {"kwrite", " -l %d %c%s%c"},
    {"code", " -g %c%s:%d%c"},
    {"codium", " -g %c%s:%d%c"},
    {"subl", " %c%s:%d%c"},
}};

bool SameNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view FormatOf(std::string_view programName) {
    for (const EditorFormat& editor : kEditors)
        if (SameNoCase(editor.mProgram, programName)) return editor.mFormat;
    return " %s";
}

}  // namespace

std::vector<std::string> EditorArguments(std::string_view programName, std::string_view path, int32_t line) {
    const std::string_view format = FormatOf(programName);
    // The format's blanks separate the arguments; the quotes it puts around the path only
    // kept a path with blanks together on a command line, which an argument vector needs not.
    // What the path holds (blanks, quotes) therefore stays inside its one argument.
    std::vector<std::string> args;
    std::string current;
    bool inWord = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == ' ') {
            if (inWord) args.push_back(current);
            current.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (format[i] != '%' || i + 1 == format.size()) {
            current += format[i];
            continue;
        }
        switch (format[++i]) {
            case 'd': current += std::to_string(line); break;
            case 's': current += path; break;
            case 'c': break;
            default: current += format[i]; break;
        }
    }
    if (inWord) args.push_back(current);
    return args;
}

void OpenErrorInEditor(const std::string& fileName, int32_t line) {
    // The source as it is spelled on disk, which keeps its own case, in the project folder
    // (the current folder).
    const std::string path = os::AbsolutePath(NativePathOfName(fileName));
    const std::string program = os::AssociatedProgram(path, kDesktopAnswerMs);
    if (program.empty()) return;
    const size_t slash = program.find_last_of('/');
    const std::string_view name = slash == std::string::npos ? std::string_view(program)
                                                             : std::string_view(program).substr(slash + 1);
    os::SpawnProcess(program, EditorArguments(name, path, line));
}

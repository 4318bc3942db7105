/*
 * Starts programs for files and web addresses, and works out from desktop entries which program a
 * file belongs to. The lookup is a chain inside AssociatedProgram: two xdg-mime questions turn the
 * path into a MIME type and that into an entry name, ApplicationFolders gives the places to
 * search, ExecLine takes the command, SplitParameters cuts it into words and OnPath resolves the
 * first. A question or entry that gives nothing shows as an empty string. Nothing is kept between
 * calls.
 */
#include "platform/os/file_launch.h"

#include <optional>

#include "platform/os/environment.h"
#include "platform/os/file.h"
#include "platform/os/file_system.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"

namespace os {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trimmed(std::string_view text) {
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

// The value of "Exec=" in the [Desktop Entry] group of a desktop file, or empty. Desktop
// entries are a few kilobytes; a larger file is not read.
std::string ExecLine(const std::string& desktopFile) {
    constexpr uint64_t kLargestDesktopEntry = 262144;
    std::string contents;
    if (ReadWholeFile(desktopFile, kLargestDesktopEntry, contents) != 0) return {};
    std::string_view rest(contents);
    bool inEntry = false;
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string text = Trimmed(rest.substr(0, end));
        // Steps past the newline too; the last line may have none, and then the whole rest goes,
        // which ends the loop.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        if (!text.empty() && text.front() == '[') {
            // Every group header sets this anew, so an Exec line under a later group such as
            // [Desktop Action new] is not taken.
            inEntry = text == "[Desktop Entry]";
        } else if (inEntry && text.compare(0, 5, "Exec=") == 0) {
            return text.substr(5);
        }
    }
    return {};
}

// The folders desktop entries live in, the user's own first.
std::vector<std::string> ApplicationFolders() {
    std::vector<std::string> folders{GetUserFolders().mDataHome + "/applications"};
    std::string list = EnvironmentValue("XDG_DATA_DIRS").value_or("");
    if (list.empty()) list = "/usr/local/share:/usr/share";
    size_t start = 0;
    // An element that ends the list sets `start` to size + 1, which ends the loop. With "/a::b:/c"
    // the folders added are /a/applications and /c/applications: the empty and the relative
    // element are passed over.
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start && list[start] == '/') folders.push_back(list.substr(start, end - start) + "/applications");
        start = end + 1;
    }
    return folders;
}

// A bare program name as the shell would find it on PATH; unchanged when it is not there.
std::string OnPath(const std::string& program) {
    if (program.empty() || program.find('/') != std::string::npos) return program;
    std::string list = EnvironmentValue("PATH").value_or("");
    size_t start = 0;
    while (start <= list.size()) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string candidate = list.substr(start, end - start) + "/" + program;
        // An empty element would make the candidate "/name" in the root folder, so it is skipped.
        if (end > start && IsExecutableFile(candidate)) return candidate;
        start = end + 1;
    }
    return program;
}

}  // namespace

std::vector<std::string> SplitParameters(std::string_view text) {
    std::vector<std::string> args;
    std::string current;
    bool inWord = false;
    bool quoted = false;
    for (char c : text) {
        if (c == '"') {
            quoted = !quoted;
            // A quote alone begins a word, so "" gives an empty argument: a "b c" "" becomes three
            // arguments, the last one empty.
            inWord = true;
        } else if (IsBlank(c) && !quoted) {
            if (inWord) args.push_back(current);
            current.clear();
            inWord = false;
        } else {
            current += c;
            inWord = true;
        }
    }
    if (inWord) args.push_back(current);
    return args;
}

bool OpenWithDesktop(const std::string& target, const std::vector<std::string>& args, bool wait) {
    if (target.empty()) return false;
    std::string program = target;
    std::vector<std::string> programArgs = args;
    // A web address or a document is no executable regular file, so it lands here and becomes the
    // opener's single argument.
    if (!IsExecutableFile(target)) {
        program = "xdg-open";
        programArgs = {target};
    } else if (target.find('/') == std::string::npos) {
        // A program in the current folder is meant, not one of that name on PATH.
        program = "./" + target;
    }
    if (!wait) return SpawnProcess(program, programArgs);
    return RunProcess(program, programArgs);
}

std::string AssociatedProgram(const std::string& path, int timeoutMs) {
    if (!StatPath(path).mExists || StatPath(path).mIsDirectory) return {};
    std::string answer;
    // Each question has its own `timeoutMs`, so the two together can take twice that.
    if (!ReadProcessOutput("xdg-mime", {"query", "filetype", path}, timeoutMs, answer)) return {};
    std::string mimeType = Trimmed(answer);
    if (mimeType.empty()) return {};
    if (!ReadProcessOutput("xdg-mime", {"query", "default", mimeType}, timeoutMs, answer)) return {};
    std::string entry = Trimmed(answer);
    // One desktop id; anything with a path separator is not one.
    if (entry.empty() || entry.find('/') != std::string::npos) return {};
    for (const std::string& folder : ApplicationFolders()) {
        std::string exec = ExecLine(folder + "/" + entry);
        // An entry that is missing here or has no command does not end the search; a later folder
        // may still hold it. The first one with a command wins, so the user's own entry hides a
        // system one.
        if (exec.empty()) continue;
        std::vector<std::string> words = SplitParameters(exec);
        return words.empty() ? std::string() : OnPath(words.front());
    }
    return {};
}

}  // namespace os

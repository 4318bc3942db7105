#pragma once
// Opening a file as the desktop does: an executable is run directly, anything else (a document,
// a web address) is handed to the desktop's opener; and the program the desktop would open a
// file with. Programs always get an argument vector, never a shell.

#include <string>
#include <string_view>
#include <vector>

namespace os {

// A parameter text split as a command line is: blanks and tabs separate, a double-quoted part
// is kept together (the quotes themselves dropped).
std::vector<std::string> SplitParameters(std::string_view text);

// Starts `target` (a native path, or a web address) with `args`; with `wait`, returns only
// after the started process ended. False when nothing could be started.
bool OpenWithDesktop(const std::string& target, const std::vector<std::string>& args, bool wait);

// The program of the desktop entry that opens `path` by default (its MIME type's default
// application, the first word of the entry's Exec line, found on PATH when it is a bare name),
// or empty: no such file, no association, or the desktop tools missing or not answering
// within `timeoutMs` for each question.
std::string AssociatedProgram(const std::string& path, int timeoutMs);

}  // namespace os

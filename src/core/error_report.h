#pragma once
// Numbered error reports. Every engine error is a six-digit number whose text is built in or
// comes from the error table "ksbin\kse.kbn"; a report shows the text in the error dialog
// (only the first report of a process is shown), writes it to standard error, and sets
// g_QuitRequested to its fatal flag.
//
// Texts are printf-like formats, and those of the error table come from outside. They are
// therefore filled by our own formatter with typed arguments: "%s" and "%d" (and the other
// integer and width forms) take the next argument of a matching kind, a placeholder without a
// matching argument is left empty, and nothing can read past the arguments or write memory.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// One argument of a report: an integer or a Shift-JIS text.
struct ReportArg {
    ReportArg(int v) : mIsText(false), mInt(v) {}
    ReportArg(long v) : mIsText(false), mInt(v) {}
    ReportArg(long long v) : mIsText(false), mInt(v) {}
    ReportArg(unsigned v) : mIsText(false), mInt(v) {}
    ReportArg(unsigned long v) : mIsText(false), mInt(static_cast<int64_t>(v)) {}
    ReportArg(const char* s) : mIsText(true), mText(s ? s : "") {}
    ReportArg(std::string_view s) : mIsText(true), mText(s) {}
    ReportArg(const std::string& s) : mIsText(true), mText(s) {}

    bool mIsText;
    int64_t mInt = 0;
    std::string_view mText;
};
using ReportArgs = std::initializer_list<ReportArg>;

void ReportError(int32_t number, bool fatal);
void ReportErrorF(int32_t number, bool fatal, ReportArgs args);
void ReportErrorAt(int32_t number, bool fatal);
void ReportErrorAtF(int32_t number, bool fatal, ReportArgs args);
// A fatal report at the running command's location; the -1 it returns is a command's result
// after an error.
int8_t Refuse(int32_t number);
int8_t Refuse(int32_t number, ReportArgs args);

// In debug mode only: the number's text with the running command's location on standard
// error, for what the engine lets pass but a game's developer wants to know of (a picture
// that cannot be found shows as an empty image). No dialog; g_QuitRequested stays as it is.
void NoteForDeveloper(int32_t number, ReportArgs args);

// A plain message box (OK, no icon, system modal) whose text is `format` filled with `args`;
// the engine's own caption and text as the player's language shows them (EngineText).
void ShowMessageBox(std::string_view captionSjis, std::string_view format, ReportArgs args = {});

// Ends the run after a failure that is not a numbered report (one shown in a plain message box
// or by the sound thread, or one without a message): raises g_QuitRequested as a fatal report
// does. The reports and this are the only writers of the quit request on a failure; the normal
// ends (the script's END_PROGRAM, the player closing the window) raise it where they happen.
void QuitAfterFailure();

// One of the engine's own texts (`format` filled with `args`, Shift-JIS) as the player's
// language shows it: when English is shown and the text has an English form, the Japanese
// followed by a blank line and the English, both filled; otherwise the Japanese alone. Texts the
// engine does not know (a game's own) stay as they are.
std::string EngineText(std::string_view format, ReportArgs args = {});

// The text for an error number: built-in texts win, then the error table, then the fallback.
std::string_view LookupErrorText(int32_t number);

// Reading "ksbin\kse.kbn" through the resource sources is LoadErrorTable in
// resource/error_table_loader.h.
// Takes the error table from the bytes of a "kse.kbn" file (kept for the life of the process).
// False when the file is damaged.
bool SetErrorTableFromFile(std::vector<uint8_t> file);

// The script location of the running command, supplied by the script machine. It answers
// false when no script list or current thread exists.
using ErrorLocationSource = bool (*)(std::string& fileName, int32_t& line);
void SetErrorLocationSource(ErrorLocationSource source);

// Makes the pointer visible again before the error dialog shows (the window subsystem's
// cancelling of the automatic cursor hiding).
using ShowCursorHook = void (*)();
void SetErrorDialogCursorHook(ShowCursorHook hook);

// A script debugger's look at every report before it is shown or written, with its text as it
// would be shown. It answers true to take the report away entirely (a debugger's own evaluation
// failed: nothing is shown, recorded or changed), false to let it go on as usual; it may hold the
// engine meanwhile (the debugger stops on the failing line).
using ErrorReportHook = bool (*)(int32_t number, bool fatal, const std::string& text);
void SetErrorReportHook(ErrorReportHook hook);

// Starts the developer's editor at a file and line (the error dialog's edit button).
using ErrorEditorLauncher = void (*)(const std::string& fileName, int32_t line);
void SetErrorEditorLauncher(ErrorEditorLauncher launcher);

// Fills `format` with `args` into at most `limit` bytes; a text that would not fit is cut at a
// character boundary.
std::string FormatReportText(std::string_view format, ReportArgs args, size_t limit = 1023);

// What was reported since the last ResetErrorReportState, for tests and the headless runner.
struct ErrorReportRecord {
    int32_t mNumber;
    bool mFatal;
    std::string mText;  // the message as shown, Shift-JIS
};
const std::vector<ErrorReportRecord>& ReportedErrors();
void ResetErrorReportState();

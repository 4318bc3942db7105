/*
 * Turns an error number and its arguments into a text and carries it to the dialog, standard
 * error, the list of reports and the quit flag. The ReportError functions and Refuse all end in
 * Report, which looks up and fills the format, puts the script location in front, offers the
 * result to the hook and only then makes it count. NoteForDeveloper and ShowMessageBox bypass
 * Report, so they record nothing and leave the quit flag alone. The location source, editor
 * launcher and hooks are plain function pointers that other subsystems install; each may be null
 * and is checked before use.
 */
#include "core/error_report.h"

#include <cstdio>

#include "common/cp932.h"
#include "common/sjis.h"
#include "core/error_text.h"
#include "core/state.h"
#include "platform/ui/english_texts.h"
#include "platform/ui/language.h"
#include "platform/ui/message_box.h"

namespace {

// The engine's text buffers hold 1024 bytes with their terminator.
constexpr size_t kTextLimit = 1023;

ErrorLocationSource g_LocationSource = nullptr;
ErrorEditorLauncher g_EditorLauncher = nullptr;
ShowCursorHook g_ShowCursor = nullptr;
ErrorReportHook g_ReportHook = nullptr;
std::vector<ErrorReportRecord> g_Reports;

// The labels of the location read in the player's language (English instead of the Japanese).
std::string LocationPrefixFormat() {
    return ui::EngineCaption(Utf8ToCp932("[対象ファイル]\n%s\n\n[場所]\n%d 行目\n\n[内容]\n\n"));
}

// The location prefix of the running command, or nothing when no script runs. A report
// keeps the location for the error dialog's edit button.
std::string LocationPrefix(bool keep) {
    // With `keep` false the location only goes into the text, so a developer's notice does not
    // change the file and line that the edit button opens.
    std::string file;
    int32_t line = 1;
    if (g_LocationSource == nullptr || !g_LocationSource(file, line)) return {};
    if (keep) {
        g_ErrorFile = file;
        g_ErrorLine = line;
    }
    return FormatReportText(LocationPrefixFormat(), {file, line}, kTextLimit);
}

void WriteToStandardError(int32_t number, bool fatal, const std::string& text) {
    std::string utf8 = Cp932ToUtf8(text);
    std::fprintf(stderr, "kavori: %s %06d\n%s\n", fatal ? "error" : "warning", number, utf8.c_str());
    std::fflush(stderr);
}

int ShowErrorDialog(const std::string& text) {
    // Only the dialog is skipped for later reports; Report has already recorded and printed them.
    // The flag is raised before the dialog opens, so a report made while it is up cannot open a
    // second one.
    if (g_ErrorDialogShown) return 0;
    g_ErrorDialogShown = true;
    if (g_ShowCursor != nullptr) g_ShowCursor();
    ui::ErrorDialogOptions options;
    options.mShowEdit = g_DebugMode;
    options.mEditEnabled = g_DebugMode && !g_ErrorFile.empty();
    if (options.mEditEnabled && g_EditorLauncher != nullptr) {
        // Copies for the button's callback, since another report may overwrite the globals while
        // the dialog is open.
        std::string file = g_ErrorFile;
        int32_t line = g_ErrorLine;
        options.mOnEdit = [file, line] { g_EditorLauncher(file, line); };
    }
    return ui::ErrorDialog(g_ErrorDialogCaption, text, options);
}

void Report(int32_t number, bool fatal, bool withLocation, ReportArgs args) {
    // A report the debugger takes away leaves the location of the last one as it was.
    std::string keptFile = g_ErrorFile;
    int32_t keptLine = g_ErrorLine;
    // Cleared so that a report without a location does not offer the edit button for an earlier
    // report's file.
    g_ErrorFile.clear();
    g_ErrorLine = 1;
    std::string_view format = LookupErrorText(number);
    // The number's text is filled before the location is put in front of it, so a file name
    // with "%" in it is shown as it is. A text of the game's error table is the game's own.
    bool engineOwn = FindErrorTableText(number) == nullptr || !BuiltinErrorText(number).empty();
    // A table text is the game's own only when no built-in text overrides it, and such a text is
    // filled as it is. Everything else, the fallback included, goes through EngineText and may
    // gain its English form.
    std::string text = engineOwn ? EngineText(format, args) : FormatReportText(format, args, kTextLimit);
    if (withLocation) {
        std::string prefix = LocationPrefix(true);
        if (!prefix.empty()) {
            text = prefix + text;
            // Prefix and text were each limited to 1023 bytes, so together they can reach 2046 and
            // must be cut again, at a character boundary.
            text.resize(SjisCutLength(text, kTextLimit));
        }
    }
    // So far only the location has changed, so putting back these two values undoes the whole
    // report. The hook runs while the new location is in place.
    if (g_ReportHook != nullptr && g_ReportHook(number, fatal, text)) {
        g_ErrorFile = std::move(keptFile);
        g_ErrorLine = keptLine;
        return;
    }
    g_QuitRequested = fatal;
    // Recorded and printed before the dialog opens, so both are done however long it stays up.
    g_Reports.push_back({number, fatal, text});
    WriteToStandardError(number, fatal, text);
    ShowErrorDialog(text);
}

}  // namespace

std::string_view LookupErrorText(int32_t number) {
    std::string_view candidate = FallbackErrorText();
    if (const std::string_view* found = FindErrorTableText(number)) candidate = *found;
    std::string_view builtin = BuiltinErrorText(number);
    return builtin.empty() ? candidate : builtin;
}

void ReportError(int32_t number, bool fatal) { Report(number, fatal, false, {}); }
void ReportErrorF(int32_t number, bool fatal, ReportArgs args) { Report(number, fatal, false, args); }
void ReportErrorAt(int32_t number, bool fatal) { Report(number, fatal, true, {}); }
void ReportErrorAtF(int32_t number, bool fatal, ReportArgs args) { Report(number, fatal, true, args); }

void NoteForDeveloper(int32_t number, ReportArgs args) {
    if (!g_DebugMode) return;
    // Goes to standard error only, so the joined text is not cut to the limit again.
    std::string text = LocationPrefix(false) + FormatReportText(LookupErrorText(number), args, kTextLimit);
    std::string utf8 = Cp932ToUtf8(text);
    std::fprintf(stderr, "kavori: notice %06d (debug mode; the game goes on)\n%s\n", number, utf8.c_str());
    std::fflush(stderr);
}

void ShowMessageBox(std::string_view captionSjis, std::string_view format, ReportArgs args) {
    ui::MessageBox(ui::EngineCaption(captionSjis), EngineText(format, args), ui::kMbOk | ui::kMbSystemModal);
}

std::string EngineText(std::string_view format, ReportArgs args) {
    std::string text = FormatReportText(format, args, kTextLimit);
    if (!ui::EnglishShown()) return text;
    // Looks up the unfilled format, in UTF-8, so the arguments have no part in finding the English
    // form.
    std::optional<std::string_view> english = ui::EnglishFor(Cp932ToUtf8(format));
    if (!english) return text;
    // The same arguments fill both forms in order, so an English format must keep the order of the
    // Japanese placeholders. The cut below takes from the end, where the English stands: 1000
    // bytes of Japanese and two line breaks leave it 21.
    text += "\n\n" + FormatReportText(Utf8ToCp932(*english), args, kTextLimit);
    text.resize(SjisCutLength(text, kTextLimit));
    return text;
}

int8_t Refuse(int32_t number) {
    ReportErrorAt(number, true);
    return -1;
}

int8_t Refuse(int32_t number, ReportArgs args) {
    ReportErrorAtF(number, true, args);
    return -1;
}

void QuitAfterFailure() {
    g_QuitAfterFailure = true;
    g_QuitRequested = true;
}

bool SetErrorTableFromFile(std::vector<uint8_t> file) { return ParseErrorTable(std::move(file)); }

void SetErrorLocationSource(ErrorLocationSource source) { g_LocationSource = source; }
void SetErrorEditorLauncher(ErrorEditorLauncher launcher) { g_EditorLauncher = launcher; }
void SetErrorDialogCursorHook(ShowCursorHook hook) { g_ShowCursor = hook; }
void SetErrorReportHook(ErrorReportHook hook) { g_ReportHook = hook; }

// Refers to the live list: later reports appear in it, and a reset empties it.
const std::vector<ErrorReportRecord>& ReportedErrors() { return g_Reports; }

// The installed source, launcher and hooks stay in place, and so does g_QuitRequested; a test that
// changes them has to restore them itself.
void ResetErrorReportState() {
    g_Reports.clear();
    ClearErrorTable();
    g_ErrorFile.clear();
    g_ErrorLine = 1;
    g_ErrorDialogShown = false;
    g_ErrorDialogCaption = "KAVORI Debug Info.";
}

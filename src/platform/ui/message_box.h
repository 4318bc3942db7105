#pragma once
// Message boxes and the error dialog. Texts arrive as Shift-JIS and are shown as UTF-8.
// Headless, every box prints its caption, text and buttons to standard error and takes its
// answer from the answer queue; without a queued answer it takes the button that ends it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ui {

// Styles and results use the engine's numbers (those of the Windows message box), because
// scripts pass them through unchanged.
inline constexpr uint32_t kMbOk = 0x0, kMbOkCancel = 0x1, kMbAbortRetryIgnore = 0x2, kMbYesNoCancel = 0x3,
                          kMbYesNo = 0x4, kMbRetryCancel = 0x5;
inline constexpr uint32_t kMbIconError = 0x10, kMbIconQuestion = 0x20, kMbIconWarning = 0x30,
                          kMbIconInformation = 0x40;
inline constexpr uint32_t kMbDefButton2 = 0x100, kMbDefButton3 = 0x200, kMbSystemModal = 0x1000;
inline constexpr int kIdOk = 1, kIdCancel = 2, kIdAbort = 3, kIdRetry = 4, kIdIgnore = 5, kIdYes = 6, kIdNo = 7;

void SetHeadless(bool headless);
// The window (a video window id) that boxes and dialogs are modal for and centred over; -1
// for none.
void SetDialogOwner(int window);
// Answers for headless dialogs, one per line: a button's label (UTF-8, with or without its
// "&" accelerator mark), its number, or a text for an input dialog. A file of more than
// kLargestAnswersFile bytes is refused (EFBIG): 0, or the errno of os::ReadWholeFile.
inline constexpr uint64_t kLargestAnswersFile = uint64_t{4} << 20;
int LoadAnswers(const std::string& path);
// The same from the text of such a file.
void QueueAnswersText(std::string_view text);
void QueueAnswer(const std::string& answer);

int MessageBox(std::string_view captionSjis, std::string_view textSjis, uint32_t style);

// The error dialog: a read-only text with "終了(&X)" and, in debug mode, "編集(&E)".
// "編集(&E)" calls `onEdit` and keeps the dialog open; the dialog ends only through
// "終了(&X)", whose id (1034) is returned.
struct ErrorDialogOptions {
    bool mShowEdit = false;
    bool mEditEnabled = false;  // also makes it the default button
    std::function<void()> mOnEdit;
};
inline constexpr int kErrorDialogEdit = 1033, kErrorDialogExit = 1034;
int ErrorDialog(std::string_view captionSjis, std::string_view textSjis, const ErrorDialogOptions& options);

}  // namespace ui

/*
 * Builds button boxes from code page 932 texts and returns the id of the button that ShowButtonBox
 * reports. A message box takes its buttons, icon and default from separate bit fields of the style
 * and is shown once, while the error dialog is shown repeatedly until its exit button is pressed.
 * The headless switch and the owner window are kept in shared globals.
 */
#include "platform/ui/message_box.h"

#include "common/cp932.h"
#include "platform/ui/button_box.h"
#include "platform/ui/english_texts.h"
#include "platform/ui/headless/headless_dialog.h"
#include "platform/ui/state.h"

namespace ui {
namespace {

struct Label {
    const char* mText;
    int mId;
};
constexpr Label kOk{"OK", kIdOk};
constexpr Label kCancel{"キャンセル", kIdCancel};
constexpr Label kAbort{"中止(&A)", kIdAbort};
constexpr Label kRetry{"再試行(&R)", kIdRetry};
constexpr Label kIgnore{"無視(&I)", kIdIgnore};
constexpr Label kYes{"はい(&Y)", kIdYes};
constexpr Label kNo{"いいえ(&N)", kIdNo};

// The button row of each style number, and the button that closing the box stands for
// (-1 where the Windows box cannot be closed without an answer).
struct ButtonSet {
    std::vector<Label> mLabels;
    // An index into mLabels, not a button id.
    int mEscape;
};

// The low four bits choose the set, and values not listed get a lone OK. Where there is a Cancel
// button, closing the box stands for it.
ButtonSet ButtonsOfStyle(uint32_t style) {
    switch (style & 0xF) {
        case kMbOkCancel: return {{kOk, kCancel}, 1};
        case kMbAbortRetryIgnore: return {{kAbort, kRetry, kIgnore}, -1};
        case kMbYesNoCancel: return {{kYes, kNo, kCancel}, 2};
        case kMbYesNo: return {{kYes, kNo}, -1};
        case kMbRetryCancel: return {{kRetry, kCancel}, 1};
        default: return {{kOk}, 0};
    }
}

BoxIcon IconOfStyle(uint32_t style) {
    switch (style & 0xF0) {
        case kMbIconError: return BoxIcon::Error;
        case kMbIconWarning: return BoxIcon::Warning;
        case kMbIconQuestion: return BoxIcon::Question;
        case kMbIconInformation: return BoxIcon::Information;
        default: return BoxIcon::None;
    }
}

// Style 0x104 on a Yes/No box makes index 1, No, the default. A third-button default on a
// two-button box falls back to the first.
size_t DefaultOfStyle(uint32_t style, size_t buttonCount) {
    size_t wanted = (style & 0xF00) == kMbDefButton2 ? 1 : (style & 0xF00) == kMbDefButton3 ? 2 : 0;
    return wanted < buttonCount ? wanted : 0;
}

}  // namespace

void SetHeadless(bool headless) { g_UiBackend = headless ? &HeadlessUiBackend() : nullptr; }

void SetDialogOwner(int window) { g_DialogOwner = window; }

int MessageBox(std::string_view captionSjis, std::string_view textSjis, uint32_t style) {
    ButtonSet set = ButtonsOfStyle(style);
    ButtonBox box;
    box.mKind = "message box";
    box.mCaption = Cp932ToUtf8(captionSjis);
    box.mText = Cp932ToUtf8(textSjis);
    box.mIcon = IconOfStyle(style);
    for (const Label& label : set.mLabels) box.mButtons.push_back({ButtonLabel(label.mText), label.mId});
    // Set after the buttons are added, since their count limits it.
    box.mDefault = DefaultOfStyle(style, box.mButtons.size());
    box.mEscape = set.mEscape;
    box.mUnanswered = box.mDefault;
    return ShowButtonBox(box);
}

int ErrorDialog(std::string_view captionSjis, std::string_view textSjis, const ErrorDialogOptions& options) {
    ButtonBox box;
    box.mKind = "error dialog";
    box.mLayout = BoxLayout::ErrorDialog;
    box.mCaption = Cp932ToUtf8(captionSjis);
    box.mText = Cp932ToUtf8(textSjis);
    // Without debug mode the dialog has no "編集(&E)"; without a location it is shown greyed.
    if (options.mShowEdit) box.mButtons.push_back({ButtonLabel("編集(&E)"), kErrorDialogEdit, !options.mEditEnabled});
    // Always added last, so size() - 1 below is its index whether or not the edit button is
    // present.
    box.mButtons.push_back({ButtonLabel("終了(&X)"), kErrorDialogExit});
    // Without a queued answer the exit button has to be taken, as another one would send the loop
    // round again.
    box.mUnanswered = box.mButtons.size() - 1;
    // Index 0 is the edit button only when it is shown; a greyed one is not made the default.
    box.mDefault = options.mShowEdit && options.mEditEnabled ? 0 : box.mButtons.size() - 1;
    for (;;) {
        // Only "終了(&X)" ends the dialog; closing the box shows it again.
        if (ShowButtonBox(box) == kErrorDialogExit) return kErrorDialogExit;
        // Calling an empty std::function would throw, hence the test. The same box is shown again
        // once the callback returns.
        if (options.mOnEdit) options.mOnEdit();
    }
}

}  // namespace ui

#pragma once
// The dialog kit: a small modal window described like a Windows dialog resource (controls
// placed in dialog units), with static texts, icons, edit fields that take typed and composed
// text, push buttons with their "&" mnemonics, keyboard focus and a default button. The state below is what a backend shows
// and feeds with events; it knows nothing of the desktop.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

enum class ControlKind : uint8_t { Static, Edit, Button, Icon };
enum class DialogIcon : uint8_t { None, Error, Warning, Information, Question };

struct DialogControl {
    ControlKind mKind = ControlKind::Static;
    int mId = 0;
    int32_t mX = 0, mY = 0, mWidth = 0, mHeight = 0;  // dialog units
    std::string mText;                                // UTF-8: the label, or the field's first text
    bool mCentered = false;                           // static text
    bool mMultiLine = false;                          // edit field
    size_t mLimitBytes = 0;                           // edit field: longest text in Shift-JIS bytes, 0 none
    bool mDefault = false;                            // push button that Enter presses
    bool mReadOnly = false;                           // edit field: shows its text, takes none
    bool mDisabled = false;                           // push button: greyed, never focused or pressed
    DialogIcon mIcon = DialogIcon::None;              // icon
};

struct DialogTemplate {
    std::string mKind;     // "input dialog", "comment dialog": names the block printed headless
    std::string mCaption;  // UTF-8
    std::string mFace;     // UTF-8 face name of the dialog font
    int32_t mPoints = 9;   // its size in points
    int32_t mWidth = 0, mHeight = 0;  // dialog units
    std::vector<DialogControl> mControls;
    size_t mFirstFocus = 0;  // control focused on opening
    int mEscapeId = -1;      // the button Escape presses; -1: Escape does nothing
    int mCloseId = -1;       // the button the title bar's close stands for; -1: closing does nothing
};

struct DialogAnswer {
    int mId = 0;        // the button that ended the dialog
    std::string mText;  // the first edit field's text, UTF-8
};

enum class DialogKey : uint8_t { Tab, BackTab, Enter, CtrlEnter, Escape, Space, Backspace, Delete, Left, Right, Home, End };

struct EditState {
    std::u32string mText;
    size_t mCaret = 0;  // in characters
};

struct DialogState {
    DialogTemplate mTemplate;
    std::vector<EditState> mEdits;  // one per control; used by edit fields
    size_t mFocus = 0;
    std::string mComposition;       // the input method's text not yet committed, UTF-8
    std::optional<size_t> mPressed;  // the button held down by the pointer
};

DialogState OpenDialog(const DialogTemplate& dialog);

// Events. Those that can end the dialog give the id of the button that did.
std::optional<int> PressKey(DialogState& state, DialogKey key);
// A letter key (lower-case ASCII): presses the enabled button whose mnemonic it is. While an
// edit field has the focus only with Alt held, as the letter is text for the field.
std::optional<int> PressMnemonic(DialogState& state, char32_t letter, bool alt);
// Committed text into the focused edit field; characters beyond its limit, and characters
// without a Shift-JIS form, are not taken (as a limited Windows edit field refuses them).
void TypeText(DialogState& state, std::string_view utf8);
void ComposeText(DialogState& state, std::string_view utf8);
// The pointer in window pixels: a press focuses what is under it, a release over the button
// it pressed presses that button.
void PointerDown(DialogState& state, int32_t x, int32_t y);
std::optional<int> PointerUp(DialogState& state, int32_t x, int32_t y);

// A label as shown ("&&" is "&", any other "&" goes) and its mnemonic: the character after
// the first single "&", at its place in the shown text.
struct ShownLabel {
    std::u32string mText;
    std::optional<size_t> mMnemonic;
};
ShownLabel ShowLabel(std::string_view utf8);

// The answer as the dialog stands, with the given button.
DialogAnswer AnswerOf(const DialogState& state, int id);

// Geometry: dialog units to window pixels by the dialog font's base units.
struct PixelRect {
    int32_t mX = 0, mY = 0, mWidth = 0, mHeight = 0;
    bool Contains(int32_t x, int32_t y) const { return x >= mX && y >= mY && x < mX + mWidth && y < mY + mHeight; }
};
int32_t DialogFontPixels(const DialogTemplate& dialog);
PixelRect DialogPixelSize(const DialogTemplate& dialog);
PixelRect ControlPixels(const DialogTemplate& dialog, const DialogControl& control);

}  // namespace ui

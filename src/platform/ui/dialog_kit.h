#pragma once
// The dialog kit: a small modal window described like a Windows dialog resource (controls
// placed in dialog units), with static texts, icons, edit fields that take typed and composed
// text, push buttons with their "&" mnemonics, choice fields (one of a few values, stepped
// with the arrow keys or a click), lists, keyboard focus and a default button. The state
// below is what a backend shows and feeds with events; it knows nothing of the desktop.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

enum class ControlKind : uint8_t { Static, Edit, Button, Icon, Choice, List };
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
    bool mAnyCharacter = false;                       // edit field: also characters Shift-JIS lacks (a path);
                                                      // its limit counts characters
    bool mDisabled = false;                           // push button: greyed, never focused or pressed
    DialogIcon mIcon = DialogIcon::None;              // icon
    // Choice field and list: the values (UTF-8) and the one chosen at first. A choice field's
    // mText is its label for the printed block, and mName and mChoiceNames the names a headless
    // answer "NAME=VALUE" may give it.
    std::vector<std::string> mChoices;
    std::vector<std::string> mChoiceNames;
    std::string mName;
    size_t mChosen = 0;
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
    std::vector<size_t> mChosen;  // per control: the value chosen in a choice field or list
};

enum class DialogKey : uint8_t {
    Tab, BackTab, Enter, CtrlEnter, Escape, Space, Backspace, Delete, Left, Right, Up, Down, Home, End
};

struct EditState {
    std::u32string mText;
    size_t mCaret = 0;  // in characters
};

struct DialogState {
    DialogTemplate mTemplate;
    std::vector<EditState> mEdits;  // one per control; used by edit fields
    std::vector<size_t> mChosen;    // one per control; used by choice fields and lists
    std::vector<size_t> mFirstShown;  // one per control; the list's top row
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
// A path dropped on the dialog replaces the text of its first edit field, which takes the focus.
void DropText(DialogState& state, std::string_view utf8);
// The pointer in window pixels: a press focuses what is under it, a release over the button
// it pressed presses that button.
// On a choice field the release steps its value: back on the field's left arrow, on elsewhere.
// On a list the press chooses the row under it, and a double click presses the default button.
void PointerDown(DialogState& state, int32_t x, int32_t y);
std::optional<int> PointerUp(DialogState& state, int32_t x, int32_t y);
std::optional<int> PointerDoubleClick(DialogState& state, int32_t x, int32_t y);
// The wheel over a list scrolls it by `rows`.
void Wheel(DialogState& state, int32_t x, int32_t y, int32_t rows);

// A list's rows: the first shown and how many fit.
size_t ListRowsShown(const DialogTemplate& dialog, const DialogControl& list);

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
// The height of a list's row and the width of a choice field's arrow areas, in pixels.
int32_t ListRowPixels(const DialogTemplate& dialog);
int32_t ChoiceArrowPixels(const DialogTemplate& dialog, const PixelRect& field);

}  // namespace ui

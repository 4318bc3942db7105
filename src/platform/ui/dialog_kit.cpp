/*
 * Runs a dialog's state without drawing or reading events itself. OpenDialog copies the template
 * into a DialogState, whose mEdits, mChosen and mFirstShown have one entry per control and share
 * the control's index. Keys, text and pointer events then change that state; PressKey,
 * PressMnemonic, PointerUp and PointerDoubleClick return a button id when the dialog is to end,
 * which AnswerOf turns into the answer. The functions at the end turn dialog units into pixels,
 * and the pointer functions use the same rectangles to find what was hit.
 */
#include "platform/ui/dialog_kit.h"

#include <algorithm>

#include "common/cp932.h"
#include "common/utf8.h"

namespace ui {
namespace {

// Both the Tab order and ControlAt go by this, so texts, icons and disabled buttons take neither
// focus nor clicks.
bool Focusable(const DialogControl& c) {
    return c.mKind == ControlKind::Edit || c.mKind == ControlKind::Choice || c.mKind == ControlKind::List ||
           (c.mKind == ControlKind::Button && !c.mDisabled);
}

bool HasChoices(const DialogControl& c) { return c.mKind == ControlKind::Choice || c.mKind == ControlKind::List; }

// Scrolls a list so that its chosen row shows.
void KeepInView(DialogState& state, size_t index) {
    const DialogControl& c = state.mTemplate.mControls[index];
    if (c.mKind != ControlKind::List) return;
    // At least one row is assumed, since a very low list can have room for none and the last line
    // would then put the chosen row above the top. With 5 rows shown from 0, choosing row 7 sets
    // the top to 7 + 1 - 5 = 3.
    size_t rows = std::max<size_t>(1, ListRowsShown(state.mTemplate, c));
    size_t& top = state.mFirstShown[index];
    if (state.mChosen[index] < top) top = state.mChosen[index];
    if (state.mChosen[index] >= top + rows) top = state.mChosen[index] + 1 - rows;
}

// Moves the value of a choice field or list by `step`, stopping at the ends or, with `wrap`,
// going round.
void Step(DialogState& state, size_t index, int64_t step, bool wrap) {
    const DialogControl& c = state.mTemplate.mControls[index];
    if (c.mChoices.empty()) return;
    int64_t n = static_cast<int64_t>(c.mChoices.size());
    int64_t next = static_cast<int64_t>(state.mChosen[index]) + step;
    // The remainder of a negative number is negative in C++, hence the added n: from 0 by -1 among
    // 3 choices wraps to 2, and stops at 0 without `wrap`.
    next = wrap ? ((next % n) + n) % n : std::clamp<int64_t>(next, 0, n - 1);
    state.mChosen[index] = static_cast<size_t>(next);
    KeepInView(state, index);
}

// The row of a list at a window point, if there is one.
std::optional<size_t> ListRowAt(const DialogState& state, size_t index, int32_t y) {
    const DialogControl& c = state.mTemplate.mControls[index];
    PixelRect r = ControlPixels(state.mTemplate, c);
    int32_t row = (y - r.mY - 1) / std::max(1, ListRowPixels(state.mTemplate));
    // The division rounds towards zero, so a point just above the first row would also come out as
    // row 0; the comparison with y rules that out. The 1 is the list's border.
    if (y < r.mY + 1 || row < 0) return std::nullopt;
    // With rows 16 pixels high and row 3 at the top, a point 35 pixels below the border is in
    // shown row 2, which is choice 5.
    size_t at = state.mFirstShown[index] + static_cast<size_t>(row);
    if (at >= c.mChoices.size() || static_cast<size_t>(row) >= ListRowsShown(state.mTemplate, c)) return std::nullopt;
    return at;
}

bool PressableButton(const DialogControl& c) { return c.mKind == ControlKind::Button && !c.mDisabled; }

// Left and Right on a button go to the button before or after it, as in a message box.
void MoveButtonFocus(DialogState& state, int step) {
    const auto& controls = state.mTemplate.mControls;
    size_t n = controls.size();
    for (size_t k = 1; k < n; ++k) {
        // Adding n before taking k away keeps the unsigned value from going below zero. The search
        // goes round the ends and leaves the focus alone when no other button can be pressed.
        size_t next = step > 0 ? (state.mFocus + k) % n : (state.mFocus + n - k) % n;
        if (PressableButton(controls[next])) {
            state.mFocus = next;
            return;
        }
    }
}

char32_t LowerAscii(char32_t c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

void MoveFocus(DialogState& state, int step) {
    size_t n = state.mTemplate.mControls.size();
    // k reaches n, so a lone focusable control finds itself again. Without controls the loop does
    // not run, and nothing is divided by zero.
    for (size_t k = 1; k <= n; ++k) {
        size_t next = step > 0 ? (state.mFocus + k) % n : (state.mFocus + n - k) % n;
        if (Focusable(state.mTemplate.mControls[next])) {
            state.mFocus = next;
            // The unfinished composition belonged to the field being left.
            state.mComposition.clear();
            return;
        }
    }
}

const DialogControl* Focused(const DialogState& state) {
    // Null for a dialog without controls, where mFocus is 0 but names nothing.
    return state.mFocus < state.mTemplate.mControls.size() ? &state.mTemplate.mControls[state.mFocus] : nullptr;
}

EditState* FocusedEdit(DialogState& state) {
    const DialogControl* c = Focused(state);
    return c != nullptr && c->mKind == ControlKind::Edit ? &state.mEdits[state.mFocus] : nullptr;
}

std::optional<int> DefaultButton(const DialogState& state) {
    // A disabled default button does not count, so Enter outside a button then does nothing.
    for (const DialogControl& c : state.mTemplate.mControls)
        if (PressableButton(c) && c.mDefault) return c.mId;
    return std::nullopt;
}

// Shift-JIS bytes of one character, 0 when it has no Shift-JIS form.
size_t SjisBytes(char32_t c) {
    std::optional<std::string> sjis = Utf8ToCp932Strict(EncodeUtf8(std::u32string_view(&c, 1)));
    return sjis ? sjis->size() : 0;
}

size_t SjisLength(const std::u32string& text) {
    size_t n = 0;
    // Characters without a Shift-JIS form add 0 here; TypeText keeps them out unless the field
    // takes any character.
    for (char32_t c : text) n += SjisBytes(c);
    return n;
}

std::optional<int> Enter(DialogState& state) {
    const DialogControl* c = Focused(state);
    // A focused button goes before the default one.
    if (c != nullptr && c->mKind == ControlKind::Button) return c->mId;
    return DefaultButton(state);
}

// The caret is an index between characters, from 0 to the text's length, and counts code points,
// not bytes. A read-only field still lets it move, but not delete.
void Edit(EditState& edit, DialogKey key, bool readOnly) {
    switch (key) {
        case DialogKey::Backspace:
            // The caret moves first: at 3 it becomes 2, and character 2, the one before it, goes.
            if (!readOnly && edit.mCaret > 0) edit.mText.erase(--edit.mCaret, 1);
            break;
        case DialogKey::Delete:
            if (!readOnly && edit.mCaret < edit.mText.size()) edit.mText.erase(edit.mCaret, 1);
            break;
        case DialogKey::Left:
            if (edit.mCaret > 0) --edit.mCaret;
            break;
        case DialogKey::Right:
            if (edit.mCaret < edit.mText.size()) ++edit.mCaret;
            break;
        case DialogKey::Home: edit.mCaret = 0; break;
        case DialogKey::End: edit.mCaret = edit.mText.size(); break;
        default: break;
    }
}

std::optional<size_t> ControlAt(const DialogState& state, int32_t x, int32_t y) {
    const auto& controls = state.mTemplate.mControls;
    // Where controls overlap, the earlier one in the template is hit.
    for (size_t i = 0; i < controls.size(); ++i)
        if (Focusable(controls[i]) && ControlPixels(state.mTemplate, controls[i]).Contains(x, y)) return i;
    return std::nullopt;
}

}  // namespace

DialogState OpenDialog(const DialogTemplate& dialog) {
    DialogState state;
    state.mTemplate = dialog;
    // The sizes must be set before the loop, since KeepInView reads and writes these entries by
    // control index.
    state.mEdits.resize(dialog.mControls.size());
    state.mChosen.resize(dialog.mControls.size());
    state.mFirstShown.resize(dialog.mControls.size());
    for (size_t i = 0; i < dialog.mControls.size(); ++i) {
        const DialogControl& c = dialog.mControls[i];
        if (HasChoices(c) && !c.mChoices.empty()) {
            // A preset choice past the end becomes the last one. A control without choices is
            // skipped, as size() - 1 would wrap round.
            state.mChosen[i] = std::min(c.mChosen, c.mChoices.size() - 1);
            KeepInView(state, i);
        }
        if (dialog.mControls[i].mKind != ControlKind::Edit) continue;
        state.mEdits[i].mText = DecodeUtf8(dialog.mControls[i].mText);
        state.mEdits[i].mCaret = state.mEdits[i].mText.size();
    }
    state.mFocus = dialog.mFirstFocus < dialog.mControls.size() ? dialog.mFirstFocus : 0;
    return state;
}

std::optional<int> PressKey(DialogState& state, DialogKey key) {
    EditState* edit = FocusedEdit(state);
    const DialogControl* focused = Focused(state);
    switch (key) {
        case DialogKey::Tab: MoveFocus(state, 1); return std::nullopt;
        case DialogKey::BackTab: MoveFocus(state, -1); return std::nullopt;
        case DialogKey::Escape:
            // A negative id means that Escape does nothing.
            if (state.mTemplate.mEscapeId >= 0) return state.mTemplate.mEscapeId;
            return std::nullopt;
        case DialogKey::CtrlEnter:
            // Plain Enter presses a button even from a multi-line field, so this is the key that
            // breaks a line there. In other places it acts as Enter.
            if (edit != nullptr && focused != nullptr && focused->mMultiLine) {
                TypeText(state, "\n");
                return std::nullopt;
            }
            return Enter(state);
        case DialogKey::Enter: return Enter(state);
        case DialogKey::Space:
            // In an edit field the space arrives as typed text.
            if (focused != nullptr && focused->mKind == ControlKind::Button) return focused->mId;
            if (focused != nullptr && focused->mKind == ControlKind::Choice) Step(state, state.mFocus, 1, true);
            return std::nullopt;
        default:
            if (focused != nullptr && HasChoices(*focused)) {
                // A step of the whole count reaches either end once Step has clamped it: with 5
                // choices and 3 chosen, Home gives -2, cut to 0, and End gives 8, cut to 4.
                int64_t last = static_cast<int64_t>(focused->mChoices.size());
                switch (key) {
                    case DialogKey::Left:
                    case DialogKey::Up: Step(state, state.mFocus, -1, false); break;
                    case DialogKey::Right:
                    case DialogKey::Down: Step(state, state.mFocus, 1, false); break;
                    case DialogKey::Home: Step(state, state.mFocus, -last, false); break;
                    case DialogKey::End: Step(state, state.mFocus, last, false); break;
                    default: break;
                }
                return std::nullopt;
            }
            if (edit != nullptr) {
                Edit(*edit, key, focused->mReadOnly);
            } else if (focused != nullptr && focused->mKind == ControlKind::Button &&
                       (key == DialogKey::Left || key == DialogKey::Right)) {
                MoveButtonFocus(state, key == DialogKey::Right ? 1 : -1);
            }
            return std::nullopt;
    }
}

std::optional<int> PressMnemonic(DialogState& state, char32_t letter, bool alt) {
    // In an edit field a bare letter is text, so a mnemonic needs Alt there.
    if (!alt && FocusedEdit(state) != nullptr) return std::nullopt;
    for (const DialogControl& c : state.mTemplate.mControls) {
        if (!PressableButton(c)) continue;
        ShownLabel label = ShowLabel(c.mText);
        // The index is in range because ShowLabel sets it just when another character follows the
        // mark. The first matching button wins.
        if (label.mMnemonic && LowerAscii(label.mText[*label.mMnemonic]) == LowerAscii(letter)) return c.mId;
    }
    return std::nullopt;
}

ShownLabel ShowLabel(std::string_view utf8) {
    std::u32string label = DecodeUtf8(utf8);
    ShownLabel shown;
    for (size_t i = 0; i < label.size(); ++i) {
        // "編集(&E)" is shown as "編集(E)" with its mnemonic at 3, and "A&&B" as "A&B" with none. The
        // first single mark sets the mnemonic; later ones and one at the very end are dropped.
        if (label[i] != '&') {
            shown.mText += label[i];
        } else if (i + 1 < label.size() && label[i + 1] == '&') {
            shown.mText += '&';
            ++i;
        } else if (i + 1 < label.size() && !shown.mMnemonic) {
            shown.mMnemonic = shown.mText.size();
        }
    }
    return shown;
}

void TypeText(DialogState& state, std::string_view utf8) {
    EditState* edit = FocusedEdit(state);
    const DialogControl* control = Focused(state);
    if (edit == nullptr || control == nullptr || control->mReadOnly) return;
    // Typed text replaces the composition shown so far.
    state.mComposition.clear();
    // The limit counts characters where the field takes any character, Shift-JIS bytes elsewhere.
    size_t used = control->mAnyCharacter ? edit->mText.size() : SjisLength(edit->mText);
    for (char32_t c : DecodeUtf8(utf8)) {
        // Control characters are dropped, carriage returns too, so a pasted "\r\n" becomes one
        // line break in a multi-line field and nothing in a single-line one.
        if (c < 0x20 && !(c == '\n' && control->mMultiLine)) continue;
        size_t bytes = control->mAnyCharacter ? 1 : SjisBytes(c);
        // A character that does not fit is passed over and the next one still tried: with a limit
        // of 5 and "あい" (4 bytes) present, "うA" adds just the "A".
        if (bytes == 0 || (control->mLimitBytes > 0 && used + bytes > control->mLimitBytes)) continue;
        edit->mText.insert(edit->mCaret++, 1, c);
        used += bytes;
    }
}

void ComposeText(DialogState& state, std::string_view utf8) {
    const DialogControl* control = Focused(state);
    // The composition is kept apart from the field's text, so it counts towards no limit. A
    // focused edit implies that `control` is not null.
    if (FocusedEdit(state) != nullptr && !control->mReadOnly) state.mComposition = utf8;
}

void DropText(DialogState& state, std::string_view utf8) {
    for (size_t i = 0; i < state.mTemplate.mControls.size(); ++i) {
        const DialogControl& c = state.mTemplate.mControls[i];
        if (c.mKind != ControlKind::Edit || c.mReadOnly) continue;
        // TypeText writes to the focused field, so the focus must move first. Emptying the field
        // then makes the dropped text replace the old one, under the same limit and character
        // rules as typing.
        state.mFocus = i;
        state.mEdits[i] = {};
        TypeText(state, utf8);
        return;
    }
}

void PointerDown(DialogState& state, int32_t x, int32_t y) {
    std::optional<size_t> at = ControlAt(state, x, y);
    if (!at) return;
    state.mFocus = *at;
    state.mComposition.clear();
    const DialogControl& c = state.mTemplate.mControls[*at];
    // Buttons and choice fields act on release, so the press is remembered for PointerUp; a list
    // takes its row at once.
    if (c.mKind == ControlKind::Button || c.mKind == ControlKind::Choice) state.mPressed = at;
    if (c.mKind == ControlKind::List) {
        if (std::optional<size_t> row = ListRowAt(state, *at, y)) state.mChosen[*at] = *row;
    }
}

std::optional<int> PointerUp(DialogState& state, int32_t x, int32_t y) {
    std::optional<size_t> pressed = state.mPressed;
    // Cleared whatever follows, so one press cannot act twice. A release over another control
    // cancels the press.
    state.mPressed.reset();
    if (!pressed || ControlAt(state, x, y) != pressed) return std::nullopt;
    const DialogControl& c = state.mTemplate.mControls[*pressed];
    if (c.mKind == ControlKind::Choice) {
        PixelRect r = ControlPixels(state.mTemplate, c);
        // The left arrow steps back; a press elsewhere on the field steps forward. Both go round
        // the ends.
        bool back = x < r.mX + ChoiceArrowPixels(state.mTemplate, r);
        Step(state, *pressed, back ? -1 : 1, true);
        return std::nullopt;
    }
    return c.mId;
}

std::optional<int> PointerDoubleClick(DialogState& state, int32_t x, int32_t y) {
    std::optional<size_t> at = ControlAt(state, x, y);
    // The click must be on a row; the list's empty part does not press the default button. The
    // choice itself is not changed here.
    if (!at || state.mTemplate.mControls[*at].mKind != ControlKind::List || !ListRowAt(state, *at, y))
        return std::nullopt;
    return DefaultButton(state);
}

void Wheel(DialogState& state, int32_t x, int32_t y, int32_t rows) {
    std::optional<size_t> at = ControlAt(state, x, y);
    if (!at || state.mTemplate.mControls[*at].mKind != ControlKind::List) return;
    const DialogControl& c = state.mTemplate.mControls[*at];
    size_t shown = ListRowsShown(state.mTemplate, c);
    int64_t top = static_cast<int64_t>(state.mFirstShown[*at]) + rows;
    // Scrolling stops when the last row reaches the bottom: 20 choices with 8 shown give 12 as the
    // highest top. The chosen row stays as it is and may leave the view.
    int64_t last = static_cast<int64_t>(c.mChoices.size() > shown ? c.mChoices.size() - shown : 0);
    state.mFirstShown[*at] = static_cast<size_t>(std::clamp<int64_t>(top, 0, last));
}

DialogAnswer AnswerOf(const DialogState& state, int id) {
    DialogAnswer answer;
    answer.mId = id;
    answer.mChosen = state.mChosen;
    for (size_t i = 0; i < state.mTemplate.mControls.size(); ++i) {
        if (state.mTemplate.mControls[i].mKind != ControlKind::Edit) continue;
        // The answer carries the text of the first edit field; further ones are not read.
        answer.mText = EncodeUtf8(state.mEdits[i].mText);
        break;
    }
    return answer;
}

// Points at 96 pixels per inch.
int32_t DialogFontPixels(const DialogTemplate& dialog) { return (dialog.mPoints * 4 + 1) / 3; }

namespace {
// The Windows base units of the dialog font: the average character width (half the height
// for a Japanese font) and the line height.
int32_t BaseX(const DialogTemplate& dialog) { return std::max(1, DialogFontPixels(dialog) / 2); }
// A font of 9 points is 12 pixels high, which gives bases of 6 across and 12 down. The lower bound
// of 1 keeps tiny fonts from shrinking everything to nothing.
int32_t BaseY(const DialogTemplate& dialog) { return std::max(1, DialogFontPixels(dialog)); }
}  // namespace

PixelRect DialogPixelSize(const DialogTemplate& dialog) {
    // Four units make one base width and eight one base height: 198 x 185 units at 9 points are
    // 297 x 277 pixels, with fractions cut off.
    return {0, 0, dialog.mWidth * BaseX(dialog) / 4, dialog.mHeight * BaseY(dialog) / 8};
}

PixelRect ControlPixels(const DialogTemplate& dialog, const DialogControl& control) {
    int32_t bx = BaseX(dialog), by = BaseY(dialog);
    // Position and size are rounded down separately. At 9 points, 50 x 16 units at 90,162 become
    // 75 x 24 pixels at 135,243.
    return {control.mX * bx / 4, control.mY * by / 8, control.mWidth * bx / 4, control.mHeight * by / 8};
}

int32_t ListRowPixels(const DialogTemplate& dialog) { return DialogFontPixels(dialog) + 4; }

int32_t ChoiceArrowPixels(const DialogTemplate& dialog, const PixelRect& field) {
    // The arrow is as wide as a list row is high, but takes at most a third of a narrow field, so
    // the value keeps room between two of them.
    return std::min(field.mWidth / 3, DialogFontPixels(dialog) + 4);
}

size_t ListRowsShown(const DialogTemplate& dialog, const DialogControl& list) {
    // The 2 pixels are the border above and below, matching the 1 that ListRowAt skips. Just whole
    // rows count: 130 pixels with rows of 16 hold 8, and a list lower than one row holds 0.
    int32_t inner = ControlPixels(dialog, list).mHeight - 2;
    return static_cast<size_t>(std::max(0, inner / ListRowPixels(dialog)));
}

}  // namespace ui

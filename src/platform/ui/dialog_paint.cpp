/*
 * Renders a dialog's state into a BGRA picture in software and works out where the text caret
 * lies. PaintDialog lays down the face and then paints the controls in template order, so a later
 * control covers an earlier one it overlaps. The control painters write through a shared Painter,
 * whose fills and text are clipped to the picture; glyphs are measured and drawn by the functions
 * DialogText() supplies. ViewOf computes an edit field's layout for both painting and CaretPixels,
 * which keeps the drawn caret and the reported one at the same place. The state's per-control
 * vectors are indexed by control number, so they must be as long as the control list.
 */
#include "platform/ui/dialog_paint.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "common/utf8.h"
#include "platform/ui/dialog_icon.h"
#include "platform/ui/dialog_text.h"

namespace ui {
namespace {

// Written as 0xRRGGBB; Fill stores the low byte first, so 0x0078D7 lands in memory as D7 78 00 FF,
// the picture's BGRA order.
constexpr uint32_t kFace = 0xF0F0F0, kField = 0xFFFFFF, kBorder = 0x7A7A7A, kButton = 0xE1E1E1,
                   kButtonBorder = 0xADADAD, kHighlight = 0x0078D7, kPressed = 0xCCE4F7, kInk = 0x000000,
                   kGreyedInk = 0x9A9A9A;
constexpr int32_t kPadding = 3;

// Borrows the picture and the template by reference, so both must outlive it.
struct Painter {
    DialogPicture& mPicture;
    const DialogTemplate& mTemplate;
    int32_t mPixels;  // font height

    DialogCanvas Canvas() { return {mPicture.mPixels.data(), mPicture.mWidth, mPicture.mHeight}; }

    // Clips to the picture, so callers may pass rectangles that stick out: mX -2 with width 5
    // paints columns 0 to 2. A zero or negative width or height paints nothing.
    void Fill(const PixelRect& r, uint32_t color) {
        for (int32_t y = std::max(0, r.mY); y < std::min(mPicture.mHeight, r.mY + r.mHeight); ++y)
            for (int32_t x = std::max(0, r.mX); x < std::min(mPicture.mWidth, r.mX + r.mWidth); ++x) {
                uint8_t* p = &mPicture.mPixels[(static_cast<size_t>(y) * mPicture.mWidth + x) * 4];
                p[0] = static_cast<uint8_t>(color), p[1] = static_cast<uint8_t>(color >> 8);
                p[2] = static_cast<uint8_t>(color >> 16), p[3] = 255;
            }
    }
    // The border grows inwards from the rectangle's edges, so a thicker one never spills over a
    // neighbouring control.
    void Frame(const PixelRect& r, uint32_t color, int32_t thickness = 1) {
        Fill({r.mX, r.mY, r.mWidth, thickness}, color);
        Fill({r.mX, r.mY + r.mHeight - thickness, r.mWidth, thickness}, color);
        Fill({r.mX, r.mY, thickness, r.mHeight}, color);
        Fill({r.mX + r.mWidth - thickness, r.mY, thickness, r.mHeight}, color);
    }
    int32_t Measure(std::u32string_view text) { return DialogTextWidth(mTemplate, text); }
    // Text drawn into `area` only: the glyphs go into a canvas of the area's size, copied in.
    void Text(const PixelRect& area, int32_t x, int32_t y, std::u32string_view text, uint32_t color) {
        if (area.mWidth <= 0 || area.mHeight <= 0) return;
        // Pixels of the area that lie outside the picture stay zero here and are skipped again
        // when copying back.
        std::vector<uint8_t> scratch(static_cast<size_t>(area.mWidth) * area.mHeight * 4);
        for (int32_t row = 0; row < area.mHeight; ++row) {
            int32_t sy = area.mY + row;
            for (int32_t column = 0; column < area.mWidth; ++column) {
                int32_t sx = area.mX + column;
                bool inside = sx >= 0 && sy >= 0 && sx < mPicture.mWidth && sy < mPicture.mHeight;
                uint8_t* d = &scratch[(static_cast<size_t>(row) * area.mWidth + column) * 4];
                // The background is copied in first, because the whole area is copied back
                // afterwards: whatever the glyphs leave untouched must return unchanged.
                if (inside) std::copy_n(&mPicture.mPixels[(static_cast<size_t>(sy) * mPicture.mWidth + sx) * 4], 4, d);
            }
        }
        DialogCanvas canvas{scratch.data(), area.mWidth, area.mHeight};
        // The position is made relative to the area. It can be negative: an edit field scrolled by
        // 12 pixels draws its text from x -12, and the part left of the canvas is not seen.
        DialogText().mDraw(canvas, x - area.mX, y - area.mY, EncodeUtf8(text), mTemplate.mFace, mPixels, color);
        for (int32_t row = 0; row < area.mHeight; ++row)
            for (int32_t column = 0; column < area.mWidth; ++column) {
                int32_t sx = area.mX + column, sy = area.mY + row;
                if (sx < 0 || sy < 0 || sx >= mPicture.mWidth || sy >= mPicture.mHeight) continue;
                std::copy_n(&scratch[(static_cast<size_t>(row) * area.mWidth + column) * 4], 4,
                            &mPicture.mPixels[(static_cast<size_t>(sy) * mPicture.mWidth + sx) * 4]);
            }
    }
};

std::vector<std::pair<size_t, size_t>> Lines(Painter& p, const std::u32string& text, int32_t width, bool wrap) {
    return DialogTextLines(p.mTemplate, text, width, wrap);
}

// The caret's line and x within its line.
std::pair<size_t, int32_t> CaretPlace(Painter& p, const std::u32string& text, size_t caret,
                                      const std::vector<std::pair<size_t, size_t>>& lines) {
    for (size_t n = lines.size(); n-- > 0;) {
        if (caret >= lines[n].first) {
            size_t end = std::min(caret, lines[n].second);
            return {n, p.Measure(std::u32string_view(text).substr(lines[n].first, end - lines[n].first))};
        }
    }
    // Reached only with an empty line list, as DialogTextLines gives a first line that begins at
    // 0.
    return {0, 0};
}

// An edit field's layout for one painting. Character positions here count in mText with the
// composition included, so they can differ from those in EditState.
struct FieldView {
    PixelRect mInner;
    std::u32string mText;  // with the composition at the caret
    size_t mCaret = 0;     // after the composition
    size_t mCompositionBegin = 0, mCompositionEnd = 0;
    std::vector<std::pair<size_t, size_t>> mLines;
    size_t mCaretLine = 0;
    int32_t mCaretX = 0;
    int32_t mScroll = 0;  // pixels the single-line text is moved left to keep the caret in view
};

FieldView ViewOf(Painter& p, const DialogState& state, size_t index) {
    const DialogControl& c = state.mTemplate.mControls[index];
    const EditState& edit = state.mEdits[index];
    FieldView v;
    PixelRect r = ControlPixels(state.mTemplate, c);
    v.mInner = {r.mX + kPadding, r.mY + kPadding, r.mWidth - 2 * kPadding, r.mHeight - 2 * kPadding};
    v.mText = edit.mText;
    // Clamped because inserting past the end of the string would throw.
    v.mCaret = std::min(edit.mCaret, edit.mText.size());
    v.mCompositionBegin = v.mCompositionEnd = v.mCaret;
    if (state.mFocus == index && !state.mComposition.empty()) {
        std::u32string composing = DecodeUtf8(state.mComposition);
        // Inserted into the view's copy only; the state's text stays as committed. Text "ab" with
        // caret 1 and composition "xy" becomes "axyb", with the composition at [1,3) and the caret
        // at 3.
        v.mText.insert(v.mCaret, composing);
        v.mCompositionEnd = v.mCaret + composing.size();
        v.mCaret = v.mCompositionEnd;
    }
    // Must follow the insertion, so that the composed text takes part in the line breaks and the
    // caret is placed among the final lines.
    v.mLines = Lines(p, v.mText, v.mInner.mWidth, c.mMultiLine);
    std::tie(v.mCaretLine, v.mCaretX) = CaretPlace(p, v.mText, v.mCaret, v.mLines);
    // Leaves the caret just inside the right edge: with an inner width of 100 and the caret at
    // 130, the scroll is 32 and the caret shows at 98. While the caret is at 98 or less nothing
    // moves.
    if (!c.mMultiLine) v.mScroll = std::max(0, v.mCaretX - (v.mInner.mWidth - 2));
    return v;
}

int32_t LineTop(const FieldView& v, const DialogControl& c, int32_t pixels, size_t line) {
    // Multi-line text stacks down from the top by the font height. A single-line field ignores the
    // line number and centres the text: inner height 20 and font height 12 leave 4 pixels above.
    if (c.mMultiLine) return v.mInner.mY + static_cast<int32_t>(line) * pixels;
    return v.mInner.mY + (v.mInner.mHeight - pixels) / 2;
}

void PaintEdit(Painter& p, const DialogState& state, size_t index) {
    const DialogControl& c = state.mTemplate.mControls[index];
    PixelRect r = ControlPixels(state.mTemplate, c);
    bool focused = state.mFocus == index;
    p.Fill(r, c.mReadOnly ? kFace : kField);
    p.Frame(r, focused ? kHighlight : kBorder);
    FieldView v = ViewOf(p, state, index);
    for (size_t n = 0; n < v.mLines.size(); ++n) {
        auto [begin, end] = v.mLines[n];
        int32_t top = LineTop(v, c, p.mPixels, n);
        std::u32string_view line = std::u32string_view(v.mText).substr(begin, end - begin);
        p.Text(v.mInner, v.mInner.mX - v.mScroll, top, line, kInk);
        // The composed text is underlined where it lies on this line.
        size_t cb = std::max(begin, v.mCompositionBegin), ce = std::min(end, v.mCompositionEnd);
        // False for an empty composition and for lines it does not touch. A composition [3,6) over
        // lines [0,4) and [4,8) is underlined in two pieces, [3,4) and [4,6).
        if (cb < ce) {
            int32_t x0 = p.Measure(line.substr(0, cb - begin)), x1 = p.Measure(line.substr(0, ce - begin));
            p.Fill({v.mInner.mX - v.mScroll + x0, top + p.mPixels, x1 - x0, 1}, kInk);
        }
    }
    if (focused) {
        int32_t top = LineTop(v, c, p.mPixels, v.mCaretLine);
        p.Fill({v.mInner.mX - v.mScroll + v.mCaretX, top, 1, p.mPixels}, kInk);
    }
}

// The label without its "&" marks, the mnemonic underlined; a disabled button greyed.
void PaintButton(Painter& p, const DialogState& state, size_t index) {
    const DialogControl& c = state.mTemplate.mControls[index];
    PixelRect r = ControlPixels(state.mTemplate, c);
    // An empty mPressed compares unequal to every index, so no separate check is needed.
    bool pressed = state.mPressed == index, focused = state.mFocus == index && !c.mDisabled;
    p.Fill(r, pressed ? kPressed : kButton);
    // The conditional takes in the whole condition before the "?", so a disabled button keeps the
    // plain border even when it is the default. The default shows a thin highlight, the focused
    // button a double one.
    p.Frame(r, !c.mDisabled && (c.mDefault || focused) ? kHighlight : kButtonBorder, focused ? 2 : 1);
    ShownLabel label = ShowLabel(c.mText);
    uint32_t ink = c.mDisabled ? kGreyedInk : kInk;
    int32_t x = r.mX + (r.mWidth - p.Measure(label.mText)) / 2, y = r.mY + (r.mHeight - p.mPixels) / 2;
    p.Text(r, x, y, label.mText, ink);
    if (label.mMnemonic) {
        std::u32string_view shown(label.mText);
        // The mnemonic's place counts in the shown text, so the prefix is measured there too:
        // "Save &As" shows "Save As" with mnemonic 5, and the line starts after "Save ".
        int32_t from = p.Measure(shown.substr(0, *label.mMnemonic));
        int32_t width = p.Measure(shown.substr(*label.mMnemonic, 1));
        p.Fill({x + from, y + p.mPixels, width, 1}, ink);
    }
}

// A triangle of `size` pixels' height pointing left or right, centred in `area`.
void PaintArrow(Painter& p, const PixelRect& area, bool right, uint32_t color) {
    // Setting the low bit makes the size odd, which gives the triangle a single middle row for its
    // tip. An area of 13 by 22 gives 6, then 7, with rows of 1, 2, 3, 4, 3, 2, 1 pixels.
    int32_t size = std::max(3, std::min(area.mWidth, area.mHeight) / 2) | 1;
    int32_t half = size / 2;
    int32_t cx = area.mX + area.mWidth / 2, cy = area.mY + area.mHeight / 2;
    for (int32_t row = -half; row <= half; ++row) {
        int32_t length = half + 1 - std::abs(row);
        // The flat side stays at one column while the rows differ in length: the left end is fixed
        // for a right arrow, the right end for a left arrow.
        int32_t x0 = right ? cx - half / 2 : cx + half / 2 - length + 1;
        p.Fill({x0, cy + row, length, 1}, color);
    }
}

// The chosen value between the two arrows that step it.
void PaintChoice(Painter& p, const DialogState& state, size_t index) {
    const DialogControl& c = state.mTemplate.mControls[index];
    PixelRect r = ControlPixels(state.mTemplate, c);
    bool focused = state.mFocus == index;
    p.Fill(r, state.mPressed == index ? kPressed : kField);
    p.Frame(r, focused ? kHighlight : kBorder, focused ? 2 : 1);
    int32_t arrow = ChoiceArrowPixels(state.mTemplate, r);
    PaintArrow(p, {r.mX, r.mY, arrow, r.mHeight}, false, kInk);
    PaintArrow(p, {r.mX + r.mWidth - arrow, r.mY, arrow, r.mHeight}, true, kInk);
    // Without values there is nothing to index; otherwise mChosen must hold a valid index, as it
    // is used unchecked below.
    if (c.mChoices.empty()) return;
    std::u32string text = DecodeUtf8(c.mChoices[state.mChosen[index]]);
    PixelRect inner{r.mX + arrow, r.mY, r.mWidth - 2 * arrow, r.mHeight};
    // A value wider than the space starts at its left edge instead of being centred, so its
    // beginning stays readable and only its end is cut.
    int32_t x = inner.mX + std::max(0, (inner.mWidth - p.Measure(text)) / 2);
    p.Text(inner, x, r.mY + (r.mHeight - p.mPixels) / 2, text, kInk);
}

// The rows that fit, the chosen one highlighted (strongly while the list has the focus).
void PaintList(Painter& p, const DialogState& state, size_t index) {
    const DialogControl& c = state.mTemplate.mControls[index];
    PixelRect r = ControlPixels(state.mTemplate, c);
    bool focused = state.mFocus == index;
    p.Fill(r, kField);
    p.Frame(r, focused ? kHighlight : kBorder);
    int32_t rowHeight = ListRowPixels(state.mTemplate);
    size_t shown = ListRowsShown(state.mTemplate, c);
    for (size_t row = 0; row < shown && state.mFirstShown[index] + row < c.mChoices.size(); ++row) {
        size_t item = state.mFirstShown[index] + row;
        // Inset by one pixel so that the highlight does not paint over the frame.
        PixelRect line{r.mX + 1, r.mY + 1 + static_cast<int32_t>(row) * rowHeight, r.mWidth - 2, rowHeight};
        // Compares value indices, not visible rows, so a chosen value scrolled out of view
        // highlights nothing.
        bool chosen = item == state.mChosen[index];
        if (chosen) p.Fill(line, focused ? kHighlight : kPressed);
        p.Text(line, line.mX + kPadding, line.mY + (rowHeight - p.mPixels) / 2, DecodeUtf8(c.mChoices[item]),
               chosen && focused ? kField : kInk);
    }
}

void PaintStatic(Painter& p, const DialogState& state, size_t index) {
    const DialogControl& c = state.mTemplate.mControls[index];
    PixelRect r = ControlPixels(state.mTemplate, c);
    std::u32string text = DecodeUtf8(c.mText);
    // Wrapped to the control's width; Text cuts off lines that run past its bottom. An "&" is
    // drawn as it stands, unlike on a button.
    auto lines = Lines(p, text, r.mWidth, true);
    for (size_t n = 0; n < lines.size(); ++n) {
        std::u32string_view line = std::u32string_view(text).substr(lines[n].first, lines[n].second - lines[n].first);
        int32_t x = c.mCentered ? r.mX + (r.mWidth - p.Measure(line)) / 2 : r.mX;
        p.Text(r, x, r.mY + static_cast<int32_t>(n) * p.mPixels, line, kInk);
    }
}

}  // namespace

// Breaks greedily by summing single-character widths. With width 20 and characters 8 wide, "abcde"
// gives [0,2), [2,4), [4,5). Line feeds belong to no line.
std::vector<std::pair<size_t, size_t>> DialogTextLines(const DialogTemplate& dialog, const std::u32string& text,
                                                       int32_t width, bool wrap) {
    std::vector<std::pair<size_t, size_t>> lines;
    size_t begin = 0;
    int32_t x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            lines.push_back({begin, i});
            begin = i + 1;
            x = 0;
            continue;
        }
        int32_t w = DialogTextWidth(dialog, std::u32string_view(&text[i], 1));
        // Requiring i > begin keeps at least one character on a line; a character wider than the
        // field would otherwise leave an empty line before it.
        if (wrap && x + w > width && i > begin) {
            lines.push_back({begin, i});
            begin = i;
            x = 0;
        }
        x += w;
    }
    // Added even when empty, so empty text has one line and a caret after a final line feed has a
    // line to stand on.
    lines.push_back({begin, text.size()});
    return lines;
}

int32_t DialogTextWidth(const DialogTemplate& dialog, std::u32string_view text) {
    return DialogText().mMeasure(EncodeUtf8(text), dialog.mFace, DialogFontPixels(dialog));
}

DialogPicture PaintDialog(const DialogState& state) {
    DialogPicture picture;
    PixelRect size = DialogPixelSize(state.mTemplate);
    // At least one pixel each way, so the pixel buffer is never empty.
    picture.mWidth = std::max(1, size.mWidth);
    picture.mHeight = std::max(1, size.mHeight);
    picture.mPixels.assign(static_cast<size_t>(picture.mWidth) * picture.mHeight * 4, 0);
    Painter p{picture, state.mTemplate, DialogFontPixels(state.mTemplate)};
    // Also sets alpha to 255 throughout, which makes the zeroed buffer opaque.
    p.Fill({0, 0, picture.mWidth, picture.mHeight}, kFace);
    for (size_t i = 0; i < state.mTemplate.mControls.size(); ++i) {
        switch (state.mTemplate.mControls[i].mKind) {
            case ControlKind::Static: PaintStatic(p, state, i); break;
            case ControlKind::Edit: PaintEdit(p, state, i); break;
            case ControlKind::Button: PaintButton(p, state, i); break;
            case ControlKind::Choice: PaintChoice(p, state, i); break;
            case ControlKind::List: PaintList(p, state, i); break;
            case ControlKind::Icon:
                PaintDialogIcon(picture, ControlPixels(state.mTemplate, state.mTemplate.mControls[i]),
                                state.mTemplate.mControls[i].mIcon);
                break;
        }
    }
    return picture;
}

std::optional<PixelRect> CaretPixels(const DialogState& state) {
    // The focus can lie past the end, as in a template without controls.
    if (state.mFocus >= state.mTemplate.mControls.size()) return std::nullopt;
    const DialogControl& c = state.mTemplate.mControls[state.mFocus];
    if (c.mKind != ControlKind::Edit) return std::nullopt;
    // An empty picture is enough, because ViewOf only measures and never draws.
    DialogPicture none;
    Painter p{none, state.mTemplate, DialogFontPixels(state.mTemplate)};
    FieldView v = ViewOf(p, state, state.mFocus);
    return PixelRect{v.mInner.mX - v.mScroll + v.mCaretX, LineTop(v, c, p.mPixels, v.mCaretLine), 1, p.mPixels};
}

}  // namespace ui

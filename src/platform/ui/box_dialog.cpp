#include "platform/ui/box_dialog.h"

#include <algorithm>

#include "common/utf8.h"
#include "platform/ui/dialog_paint.h"

namespace ui {
namespace {

// The message box's measures in dialog units: margins, the icon, the buttons, the widest text
// before it wraps, the narrowest box.
constexpr int32_t kMargin = 7, kIcon = 22, kGap = 7, kButtonWidth = 50, kButtonHeight = 14, kButtonGap = 4;
constexpr int32_t kTextWidthLimit = 260, kBoxWidthMinimum = 120;

DialogControl Control(ControlKind kind, int id, int32_t x, int32_t y, int32_t width, int32_t height) {
    DialogControl c;
    c.mKind = kind;
    c.mId = id;
    c.mX = x, c.mY = y, c.mWidth = width, c.mHeight = height;
    return c;
}

// Pixels to dialog units, rounded up (a unit is a quarter of the base width, an eighth of the
// base height: half the font height and the font height).
int32_t UnitsWide(const DialogTemplate& d, int32_t pixels) {
    int32_t base = std::max(1, DialogFontPixels(d) / 2);
    return (pixels * 4 + base - 1) / base;
}
int32_t UnitsHigh(const DialogTemplate& d, int32_t pixels) {
    int32_t base = std::max(1, DialogFontPixels(d));
    return (pixels * 8 + base - 1) / base;
}
int32_t PixelsWide(const DialogTemplate& d, int32_t units) { return units * std::max(1, DialogFontPixels(d) / 2) / 4; }

void AddButtons(DialogTemplate& d, const ButtonBox& box, int32_t right, int32_t y, int32_t width, int32_t height) {
    int32_t x = right - static_cast<int32_t>(box.mButtons.size()) * (width + kButtonGap) + kButtonGap;
    for (size_t i = 0; i < box.mButtons.size(); ++i) {
        DialogControl c = Control(ControlKind::Button, box.mButtons[i].mId, x, y, width, height);
        c.mText = box.mButtons[i].mLabel;
        c.mDisabled = box.mButtons[i].mDisabled;
        c.mDefault = i == box.mDefault;
        if (c.mDefault) d.mFirstFocus = d.mControls.size();
        d.mControls.push_back(c);
        x += width + kButtonGap;
    }
}

void EscapeOf(DialogTemplate& d, const ButtonBox& box) {
    if (box.mEscape < 0 || static_cast<size_t>(box.mEscape) >= box.mButtons.size()) return;
    d.mEscapeId = d.mCloseId = box.mButtons[static_cast<size_t>(box.mEscape)].mId;
}

// IDD_KSE: 198 x 185 units, the read-only field 1032 at 4,4 (189 x 151), the buttons at 90,162
// and 144,162 (50 x 16).
DialogTemplate ErrorDialogTemplate(const ButtonBox& box) {
    DialogTemplate d;
    d.mKind = box.mKind;
    d.mCaption = box.mCaption;
    d.mFace = "ＭＳ Ｐゴシック";
    d.mPoints = 9;
    d.mWidth = 198, d.mHeight = 185;
    DialogControl text = Control(ControlKind::Edit, 1032, 4, 4, 189, 151);
    text.mText = box.mText;
    text.mMultiLine = true;
    text.mReadOnly = true;
    d.mControls.push_back(text);
    AddButtons(d, box, 194, 162, 50, 16);
    EscapeOf(d, box);
    return d;
}

DialogTemplate MessageBoxTemplate(const ButtonBox& box) {
    DialogTemplate d;
    d.mKind = box.mKind;
    d.mCaption = box.mCaption;
    d.mFace = "ＭＳ Ｐゴシック";
    d.mPoints = 9;
    std::u32string text = DecodeUtf8(box.mText);
    int32_t widest = 0;
    for (const auto& [begin, end] : DialogTextLines(d, text, 0, false))
        widest = std::max(widest, DialogTextWidth(d, std::u32string_view(text).substr(begin, end - begin)));
    // The text's last glyph may stand wider than its advance (a half-width cell is half the font
    // height), and a glyph whose cell does not fit is left out, so the text gets that room too.
    int32_t textWidth = std::min(UnitsWide(d, widest + DialogFontPixels(d) / 2) + 1, kTextWidthLimit);
    size_t lines = DialogTextLines(d, text, PixelsWide(d, textWidth), true).size();
    int32_t textHeight = UnitsHigh(d, static_cast<int32_t>(lines) * DialogFontPixels(d));
    bool icon = box.mIcon != DialogIcon::None;
    int32_t textX = icon ? kMargin + kIcon + kGap : kMargin;
    int32_t bodyHeight = std::max(textHeight, icon ? kIcon : 0);
    // A text shorter than the icon stands at the icon's middle.
    int32_t textY = kMargin + (bodyHeight - textHeight) / 2;
    int32_t buttonsWidth = static_cast<int32_t>(box.mButtons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    d.mWidth = std::max({textX + textWidth + kMargin, buttonsWidth + 2 * kMargin, kBoxWidthMinimum});
    int32_t buttonsY = kMargin + bodyHeight + kGap + 3;
    d.mHeight = buttonsY + kButtonHeight + kMargin;
    if (icon) {
        DialogControl c = Control(ControlKind::Icon, -1, kMargin, kMargin, kIcon, kIcon);
        c.mIcon = box.mIcon;
        d.mControls.push_back(c);
    }
    DialogControl c = Control(ControlKind::Static, -1, textX, textY, textWidth, textHeight);
    c.mText = box.mText;
    d.mControls.push_back(c);
    AddButtons(d, box, d.mWidth - kMargin, buttonsY, kButtonWidth, kButtonHeight);
    EscapeOf(d, box);
    return d;
}

}  // namespace

DialogTemplate BoxDialogTemplate(const ButtonBox& box) {
    return box.mLayout == BoxLayout::ErrorDialog ? ErrorDialogTemplate(box) : MessageBoxTemplate(box);
}

}  // namespace ui

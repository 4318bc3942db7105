/*
 * Splits item labels, works out where each item stands in a panel or on a bar, and paints the
 * result into four-byte pixels. A layout function measures the labels and returns one rectangle
 * per item, separators included; the matching paint function walks items and rectangles by the
 * same index, so the geometry must come from the same item list. Labels are parsed anew in both
 * steps and nothing is kept between calls. Measuring and drawing use the same face and size, so
 * the measured columns fit the drawn text.
 */
#include "platform/ui/menu_layout.h"

#include <algorithm>

#include "common/utf8.h"
#include "platform/ui/dialog_text.h"

namespace ui {
namespace {

// The menu font of a Japanese desktop: 9 points at 96 pixels per inch.
constexpr const char* kMenuFace = "ＭＳ Ｐゴシック";
constexpr int32_t kFontPixels = 12;

constexpr int32_t kItemHeight = 22, kSeparatorHeight = 9, kBorder = 1;
constexpr int32_t kCheckColumn = 26, kArrowColumn = 20, kRightGap = 24, kTextRightPad = 8, kMinPanelWidth = 80;
constexpr int32_t kBarItemPad = 8;

// Fill stores the low byte first, so kHighlight becomes the bytes F7, C9, 91 and then 255.
constexpr uint32_t kPanelFace = 0xF2F2F2, kPanelBorder = 0xCCCCCC, kHighlight = 0x91C9F7, kInk = 0x000000,
                   kGreyInk = 0x6D6D6D, kSeparator = 0xD7D7D7, kBarFace = 0xFFFFFF, kBarHot = 0xE5F3FF,
                   kBarHotBorder = 0xCCE8FF, kBarOpen = 0xCCE8FF, kBarOpenBorder = 0x99D1FF, kBarLine = 0xF0F0F0;

// The rectangle is cut to the canvas, so one that hangs over an edge paints just its inner part
// and one without area paints nothing. Pixels are replaced, not blended, so a later fill covers an
// earlier one.
void Fill(const DialogCanvas& canvas, const PixelRect& r, uint32_t color) {
    for (int32_t y = std::max(0, r.mY); y < std::min(canvas.mHeight, r.mY + r.mHeight); ++y)
        for (int32_t x = std::max(0, r.mX); x < std::min(canvas.mWidth, r.mX + r.mWidth); ++x) {
            // Rows are packed without padding; y is widened before the multiplication to keep the
            // offset out of 32-bit arithmetic.
            uint8_t* p = &canvas.mPixels[(static_cast<size_t>(y) * canvas.mWidth + x) * 4];
            p[0] = static_cast<uint8_t>(color), p[1] = static_cast<uint8_t>(color >> 8);
            p[2] = static_cast<uint8_t>(color >> 16), p[3] = 255;
        }
}

void Frame(const DialogCanvas& canvas, const PixelRect& r, uint32_t color) {
    Fill(canvas, {r.mX, r.mY, r.mWidth, 1}, color);
    Fill(canvas, {r.mX, r.mY + r.mHeight - 1, r.mWidth, 1}, color);
    Fill(canvas, {r.mX, r.mY, 1, r.mHeight}, color);
    Fill(canvas, {r.mX + r.mWidth - 1, r.mY, 1, r.mHeight}, color);
}

int32_t Measure(std::u32string_view text) { return DialogText().mMeasure(EncodeUtf8(text), kMenuFace, kFontPixels); }

// The text with its mnemonic underlined, top-left at (x, y).
void DrawLabelText(const DialogCanvas& canvas, int32_t x, int32_t y, const MenuLabel& label, uint32_t color) {
    DialogText().mDraw(canvas, x, y, EncodeUtf8(label.mText), kMenuFace, kFontPixels, color);
    if (label.mMnemonic < 0) return;
    std::u32string_view text(label.mText);
    // The underline starts after the measured width of the characters before the mnemonic: for
    // "File(F)" with index 5, the width of "File(".
    int32_t before = Measure(text.substr(0, static_cast<size_t>(label.mMnemonic)));
    int32_t width = Measure(text.substr(static_cast<size_t>(label.mMnemonic), 1));
    // The row just under the 12-pixel text; a character that measures zero still gets one pixel.
    Fill(canvas, {x + before, y + kFontPixels, std::max(1, width), 1}, color);
}

// A check mark in a 7 x 8 box whose top-left is (x, y): a two-pixel stroke down from the
// left to its foot, then up to the right.
void DrawCheck(const DialogCanvas& canvas, int32_t x, int32_t y, uint32_t color) {
    // Top row of the stroke in each column: it falls from 3 to the foot at 5, then climbs to 1.
    static constexpr int32_t kColumnTops[7] = {3, 4, 5, 4, 3, 2, 1};
    for (int32_t i = 0; i < 7; ++i) Fill(canvas, {x + i, y + kColumnTops[i], 1, 2}, color);
}

// A small triangle pointing right, 4 pixels wide, centred on y.
void DrawArrow(const DialogCanvas& canvas, int32_t x, int32_t y, uint32_t color) {
    // The columns are 7, 5, 3 and 1 pixels high, each starting one row lower, which keeps them
    // centred on y.
    for (int32_t i = 0; i < 4; ++i) Fill(canvas, {x + i, y - 3 + i, 1, 7 - 2 * i}, color);
}

}  // namespace

// For example "A&&B(&C)\tCtrl+C" gives mText "A&B(C)", mRight "Ctrl+C" and mMnemonic 4.
MenuLabel ParseMenuLabel(const std::string& utf8) {
    MenuLabel label;
    std::u32string text = DecodeUtf8(utf8);
    size_t tab = text.find(U'\t');
    // The tab is split off before the marks are read, so a "&" in the right-hand part stays as it
    // is.
    if (tab != std::u32string::npos) {
        label.mRight = text.substr(tab + 1);
        text.resize(tab);
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'&') {
            label.mText += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == U'&') {
            label.mText += U'&';
            ++i;
        } else if (i + 1 < text.size() && label.mMnemonic < 0) {
            // The next round appends the marked character at exactly this index, so a mnemonic
            // always lies inside mText. Later single marks and one at the very end are dropped
            // without effect.
            label.mMnemonic = static_cast<int32_t>(label.mText.size());
        }
    }
    return label;
}

// Letters are folded to upper case, so callers must compare with an upper-case character.
// Separators, unmarked labels and marks on other characters, such as kana, all give 0.
char32_t MnemonicOf(const MenuItem& item) {
    if (item.mSeparator) return 0;
    MenuLabel label = ParseMenuLabel(item.mLabel);
    if (label.mMnemonic < 0) return 0;
    char32_t c = label.mText[static_cast<size_t>(label.mMnemonic)];
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    return (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9') ? c : 0;
}

// Two passes, because each item's rectangle spans the panel and its width is known only after all
// labels are measured. Items of 22, 9 and 22 pixels start at y 3, 25 and 34, and the panel is 59
// high.
MenuGeometry LayoutMenuPanel(const std::vector<MenuItem>& items) {
    MenuGeometry g;
    int32_t textWidth = 0, rightWidth = 0;
    for (const MenuItem& item : items) {
        if (item.mSeparator) continue;
        MenuLabel label = ParseMenuLabel(item.mLabel);
        textWidth = std::max(textWidth, Measure(label.mText));
        if (!label.mRight.empty()) rightWidth = std::max(rightWidth, Measure(label.mRight));
    }
    // The gap and right-hand column take room only if some item has right-hand text, while the
    // arrow column is always reserved. A widest text of 60 alone gives 26 + 60 + 8 + 20 = 114, and
    // a panel of 120.
    int32_t inner = kCheckColumn + textWidth + kTextRightPad + (rightWidth > 0 ? kRightGap + rightWidth : 0) + kArrowColumn;
    g.mWidth = std::max(kMinPanelWidth, inner + 2 * (kBorder + 2));
    int32_t y = kBorder + 2;
    for (const MenuItem& item : items) {
        int32_t height = item.mSeparator ? kSeparatorHeight : kItemHeight;
        g.mItems.push_back({kBorder + 2, y, g.mWidth - 2 * (kBorder + 2), height});
        y += height;
    }
    // The lower limit keeps an empty menu visible: it comes out 80 by 17 pixels.
    g.mHeight = std::max(y + kBorder + 2, 2 * (kBorder + 2) + kItemHeight / 2);
    return g;
}

MenuGeometry LayoutMenuBar(const std::vector<MenuItem>& items, int32_t width) {
    MenuGeometry g;
    g.mWidth = width;
    g.mHeight = kMenuBarHeight;
    int32_t x = 0;
    for (const MenuItem& item : items) {
        int32_t w = item.mSeparator ? kBarItemPad : Measure(ParseMenuLabel(item.mLabel).mText) + 2 * kBarItemPad;
        // One pixel shorter than the bar, which leaves the bottom row to the line PaintMenuBar
        // draws. Items are not fitted to the bar's width and may run past its right end.
        g.mItems.push_back({x, 0, w, kMenuBarHeight - 1});
        x += w;
    }
    return g;
}

DialogPicture PaintMenuPanel(const std::vector<MenuItem>& items, const MenuGeometry& geometry, int32_t selected) {
    DialogPicture picture;
    picture.mWidth = std::max(1, geometry.mWidth);
    picture.mHeight = std::max(1, geometry.mHeight);
    picture.mPixels.assign(static_cast<size_t>(picture.mWidth) * picture.mHeight * 4, 0);
    DialogCanvas canvas{picture.mPixels.data(), picture.mWidth, picture.mHeight};
    Fill(canvas, {0, 0, picture.mWidth, picture.mHeight}, kPanelFace);
    Frame(canvas, {0, 0, picture.mWidth, picture.mHeight}, kPanelBorder);
    for (size_t i = 0; i < items.size() && i < geometry.mItems.size(); ++i) {
        const MenuItem& item = items[i];
        const PixelRect& r = geometry.mItems[i];
        if (item.mSeparator) {
            Fill(canvas, {r.mX + kCheckColumn, r.mY + r.mHeight / 2, r.mWidth - kCheckColumn - 2, 1}, kSeparator);
            continue;
        }
        // The highlight must go down before the text, check and arrow, since Fill would cover
        // them. A greyed item is highlighted too.
        if (static_cast<int32_t>(i) == selected) Fill(canvas, r, kHighlight);
        uint32_t ink = item.mGreyed ? kGreyInk : kInk;
        MenuLabel label = ParseMenuLabel(item.mLabel);
        int32_t textY = r.mY + (r.mHeight - kFontPixels) / 2;
        if (item.mChecked) DrawCheck(canvas, r.mX + (kCheckColumn - 7) / 2, r.mY + (r.mHeight - 8) / 2, ink);
        DrawLabelText(canvas, r.mX + kCheckColumn, textY, label, ink);
        if (!label.mRight.empty()) {
            int32_t w = Measure(label.mRight);
            // Right-hand texts end where the arrow column begins, so they line up on their right
            // edges.
            DialogText().mDraw(canvas, r.mX + r.mWidth - kArrowColumn - w, textY, EncodeUtf8(label.mRight), kMenuFace,
                               kFontPixels, ink);
        }
        if (item.mSubmenu) DrawArrow(canvas, r.mX + r.mWidth - kArrowColumn / 2 - 2, r.mY + r.mHeight / 2, ink);
    }
    return picture;
}

void PaintMenuBar(const std::vector<MenuItem>& items, const MenuGeometry& geometry, int32_t selected, bool open,
                  const DialogCanvas& canvas) {
    // The background and bottom line follow the canvas size, not the geometry, so the canvas
    // should be exactly the bar.
    Fill(canvas, {0, 0, canvas.mWidth, canvas.mHeight}, kBarFace);
    Fill(canvas, {0, canvas.mHeight - 1, canvas.mWidth, 1}, kBarLine);
    for (size_t i = 0; i < items.size() && i < geometry.mItems.size(); ++i) {
        const MenuItem& item = items[i];
        const PixelRect& r = geometry.mItems[i];
        if (item.mSeparator) continue;
        if (static_cast<int32_t>(i) == selected) {
            Fill(canvas, r, open ? kBarOpen : kBarHot);
            Frame(canvas, r, open ? kBarOpenBorder : kBarHotBorder);
        }
        MenuLabel label = ParseMenuLabel(item.mLabel);
        DrawLabelText(canvas, r.mX + kBarItemPad, r.mY + (r.mHeight - kFontPixels) / 2, label,
                      item.mGreyed ? kGreyInk : kInk);
    }
}

}  // namespace ui

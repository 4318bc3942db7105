#pragma once
// The look of menus in pixels: the label of an item split into its shown text, mnemonic and
// right-aligned part, the places of the items in a menu panel and on a menu bar, and the
// pictures of both.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/dialog_kit.h"
#include "platform/ui/dialog_paint.h"
#include "platform/ui/dialog_text.h"
#include "platform/ui/menu.h"

namespace ui {

inline constexpr int32_t kMenuBarHeight = 20;

struct MenuLabel {
    std::u32string mText;       // without the "&" marks
    std::u32string mRight;      // after the first "\t"
    int32_t mMnemonic = -1;     // index in mText of the character a "&" marks
};
MenuLabel ParseMenuLabel(const std::string& utf8);
// The mnemonic character in upper case (ASCII letters and digits), or 0.
char32_t MnemonicOf(const MenuItem& item);

// Item places relative to the panel's or the bar's top-left corner.
struct MenuGeometry {
    int32_t mWidth = 0, mHeight = 0;
    std::vector<PixelRect> mItems;
};
MenuGeometry LayoutMenuPanel(const std::vector<MenuItem>& items);
MenuGeometry LayoutMenuBar(const std::vector<MenuItem>& items, int32_t width);

// `selected` is the highlighted item (-1 none). On a bar, `open` says the highlighted item's
// menu is open (drawn pressed) rather than only under the pointer.
DialogPicture PaintMenuPanel(const std::vector<MenuItem>& items, const MenuGeometry& geometry, int32_t selected);
void PaintMenuBar(const std::vector<MenuItem>& items, const MenuGeometry& geometry, int32_t selected, bool open,
                  const DialogCanvas& canvas);

}  // namespace ui

#pragma once
// An open menu as the user works it: the chain of open menus (the bar or the pop-up first,
// each cascading submenu after it), the highlighted item of each, and the events that move
// through them (the pointer, the arrows, Enter, Escape, the "&" mnemonics). Positions are
// desktop pixels; it knows nothing of windows.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/dialog_kit.h"
#include "platform/ui/menu.h"
#include "platform/ui/menu_layout.h"

namespace ui {

struct MenuLevel {
    const std::vector<MenuItem>* mItems = nullptr;
    MenuGeometry mGeometry;
    int32_t mX = 0, mY = 0;  // the panel's (or the bar's) top-left corner on the desktop
    int32_t mSelected = -1;
    bool mBar = false;  // the items stand in a row (the menu bar)

    PixelRect Bounds() const { return {mX, mY, mGeometry.mWidth, mGeometry.mHeight}; }
};

enum class MenuKey : uint8_t { Up, Down, Left, Right, Enter, Escape };

struct MenuTracker {
    std::vector<MenuLevel> mLevels;
    PixelRect mScreen;       // the monitor the menus must stay on
    bool mEnded = false;
    std::optional<uint32_t> mChosen;
    bool mBarOpen = false;   // a bar's highlighted item has its menu open
    bool mPointerKnown = false;  // where the pointer last moved to
    int32_t mPointerX = 0, mPointerY = 0;
};

// A pop-up menu whose top-left corner is at (x, y), moved to stay on the screen.
MenuTracker OpenPopupTracker(const Menu& menu, int32_t x, int32_t y, const PixelRect& screen);
// A menu bar at (x, y) of `width`, with the menu of bar item `item` open (none: -1, the bar is
// only highlighted, as after a keyboard start).
MenuTracker OpenBarTracker(const Menu& bar, int32_t x, int32_t y, int32_t width, int32_t item, const PixelRect& screen);

void TrackPointerMove(MenuTracker& tracker, int32_t x, int32_t y);
void TrackPointerDown(MenuTracker& tracker, int32_t x, int32_t y);
void TrackPointerUp(MenuTracker& tracker, int32_t x, int32_t y);
void TrackKey(MenuTracker& tracker, MenuKey key);
// A typed character: the item of the deepest menu whose mnemonic it is.
void TrackMnemonic(MenuTracker& tracker, char32_t upper);

// The bar item under a point of a bar laid out at (0, 0), or -1.
int32_t BarItemAt(const MenuGeometry& geometry, const std::vector<MenuItem>& items, int32_t x, int32_t y);

}  // namespace ui

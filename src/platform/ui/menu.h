#pragma once
// Menus as the desktop shows them: a pop-up menu at a point, the menu bar above a window's
// client area, and the full-screen menu strip over the top of a window. The dialog kit draws
// them with the engine's glyph renderer; headless, a menu prints its items to standard error
// and takes its choice from the answer queue.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/video/video.h"

namespace ui {

struct MenuItem {
    std::string mLabel;  // UTF-8 with its "&" mnemonic marks; a "\t" starts right-aligned text
    uint32_t mId = 0;    // what choosing the item reports
    bool mSeparator = false;
    bool mGreyed = false;
    bool mChecked = false;
    bool mSubmenu = false;  // the item opens mItems instead of being chosen
    std::vector<MenuItem> mItems;
};

struct Menu {
    std::vector<MenuItem> mItems;
};

// Shows `menu` at the desktop point (x, y) until the user chooses an item or dismisses the
// menu; the chosen item's id, or nothing.
std::optional<uint32_t> TrackPopupMenu(const Menu& menu, int32_t x, int32_t y);

// Where a window's menu is: a bar above the client area (the window grows by it, the client
// keeps its size), or the full-screen strip drawn over the client's top, `width` pixels wide,
// while ShowMenuStrip says so.
enum class MenuPlace : uint8_t { Bar, Strip };

// Gives the window its menu, or takes it away (null). An item chosen from it arrives as a
// video event of kind MenuCommand for that window.
void SetWindowMenu(video::WindowId window, const Menu* menu, MenuPlace place, int32_t width);
void ShowMenuStrip(video::WindowId window, bool shown);
// The height of a menu bar in pixels.
int32_t MenuBarHeight();

// Headless, a menu bar is printed when it is given to a window.
std::string DescribeMenu(const std::string& kind, const Menu& menu);

}  // namespace ui

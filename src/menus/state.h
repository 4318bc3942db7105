#pragma once
// The menu subsystem's process-wide state: the three menu sets (window bars, the pop-up menu,
// the notification-area menu), the menu bar each window shows and the notification-area
// icon's tip. Defined together in state.cpp; ResetMenuState()
// gives a test a clean start.

#include <array>
#include <cstdint>
#include <string>

#include "platform/ui/menu.h"
#include "window/window_record.h"

// At most 128 menus per set or window: the top menu and 127 submenus.
inline constexpr int32_t kMenusPerSet = 128;
inline constexpr size_t kMenuSetCount = 3;
inline constexpr size_t kPopupMenuSet = 1, kTrayMenuSet = 2;

// A built set: its top menu holds the one item "MENUSET" whose submenu is what is shown.
struct MenuSet {
    bool mBuilt = false;
    ui::Menu mTop;
};
extern std::array<MenuSet, kMenuSetCount> g_MenuSets;

// The menu each window record shows (a bar, or the strip in full screen).
struct WindowMenuBar {
    bool mShown = false;
    ui::Menu mBar;
};
extern std::array<WindowMenuBar, kWindowCount> g_WindowMenuBars;

// The tip of the notification-area icon (Shift-JIS), kept for its next showing.
extern std::string g_TrayTip;

void ResetMenuState();

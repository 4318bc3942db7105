/*
 * Defines the menu globals and a reset that empties them.
 */
#include "menus/state.h"

std::array<MenuSet, kMenuSetCount> g_MenuSets;
std::array<WindowMenuBar, kWindowCount> g_WindowMenuBars;
std::string g_TrayTip;

void ResetMenuState() {
    g_MenuSets = {};
    g_WindowMenuBars = {};
    g_TrayTip.clear();
}

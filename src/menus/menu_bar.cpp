/*
 * Keeps the built menu of each window in g_WindowMenuBars and attaches it to the window through
 * the ui layer. ShowWindowMenuBar drops the old menu, then resolves the name in the window record,
 * builds the items and attaches them. UpdateMenuStrip compares the pointer with the strip's area
 * and calls the ui layer on a change, with g_MenuStripShown as the memory between frames.
 */
#include "menus/menu_bar.h"

#include <cstdio>

#include "menus/build_menu.h"
#include "menus/state.h"
#include "script/command_table.h"
#include "script/object_path.h"
#include "script/object_tree.h"
#include "script/state.h"
#include "core/error_report.h"
#include "window/layer_access.h"
#include "window/state.h"

namespace {

constexpr uint32_t kSlotWindowSet = 103;

// Clearing g_MenuStripShown for window 0 makes the next UpdateMenuStrip show a newly attached
// strip again if the pointer is still over it.
void TakeAway(WindowRecord& record) {
    g_WindowMenuBars[static_cast<size_t>(record.mIndex)] = WindowMenuBar{};
    if (record.mHwnd >= 0) ui::SetWindowMenu(record.mHwnd, nullptr, ui::MenuPlace::Bar, 0);
    if (record.mIndex == 0) g_MenuStripShown = false;
}

}  // namespace

void ShowWindowMenuBar(int32_t windowIndex, bool shown) {
    if (windowIndex < 0 || windowIndex >= kWindowCount) return;
    WindowRecord& record = g_WindowRecords[static_cast<size_t>(windowIndex)];
    TakeAway(record);
    // The old menu is gone by now, so this return and the failures below leave the window without
    // one.
    if (!shown || record.mMenuName.empty() || g_MenuRoot == nullptr) return;
    std::string path;
    if (ResolvePath(path, record.mMenuName, "M0", true) < 0) return;
    const ObjectNode* node = FindNode(g_MenuRoot, path, kFindEither);
    if (node == nullptr) {
        ReportErrorAtF(101250, true, {CommandName(kSlotWindowSet), record.mMenuName});
        return;
    }
    WindowMenuBar& bar = g_WindowMenuBars[static_cast<size_t>(windowIndex)];
    MenuBudget budget{kMenusPerSet - 1};  // the bar is one of the window's menus
    // Running out of budget is only logged; the part that was built is still shown.
    if (!BuildMenuItems(node, budget, bar.mBar)) {
        std::fprintf(stderr, "kavori: the menu bar needs more than %d menus; the items past the last one are left out\n",
                     kMenusPerSet);
    }
    bar.mShown = true;
    if (record.mHwnd < 0) return;
    bool strip = windowIndex == 0 && g_FullScreen;
    // Passes the address of the global entry, which outlives this call, and not that of a local
    // menu.
    ui::SetWindowMenu(record.mHwnd, &bar.mBar, strip ? ui::MenuPlace::Strip : ui::MenuPlace::Bar, record.mWidth);
}

void UpdateMenuStrip() {
    WindowRecord& main = g_WindowRecords[0];
    bool wanted = false;
    if (g_FullScreen && g_WindowMenuBars[0].mShown && main.mHwnd >= 0) {
        int px = 0, py = 0, wx = 0, wy = 0;
        video::GetCursorPosition(px, py);
        video::GetWindowPosition(main.mHwnd, wx, wy);
        // Only the height counts, measured from the window's top: with a bar height of 20, rows 0
        // to 19 show the strip.
        wanted = py - wy >= 0 && py - wy < ui::MenuBarHeight();
    }
    if (wanted == g_MenuStripShown) return;
    g_MenuStripShown = wanted;
    ui::ShowMenuStrip(main.mHwnd, wanted);
    // What the strip covered is drawn again.
    if (!wanted && main.mScreenLayer != nullptr) LayerAccess().mMarkFullyChanged(main.mScreenLayer);
}

void DestroyMenus() {
    for (WindowRecord& record : g_WindowRecords) TakeAway(record);
    g_MenuSets = {};
}

/*
 * Keeps one menu record per window in g_WindowMenus, indexed by window id, and presents it to the
 * video layer as a band that calls back to paint and to handle events. SetWindowMenu and
 * ShowMenuStrip change the record first and then pass it on through ApplyBand. Pop-up menus keep
 * no record and go straight to the backend.
 */
#include "platform/ui/menu.h"

#include <cstdio>

#include "platform/ui/button_box.h"
#include "platform/ui/headless/headless_dialog.h"
#include "platform/ui/menu_layout.h"
#include "platform/ui/sdl/sdl_dialog.h"
#include "platform/ui/state.h"

namespace ui {
namespace {

const UiBackend& Backend() { return g_UiBackend != nullptr ? *g_UiBackend : SdlUiBackend(); }

// The pointer goes into g_WindowMenus, so it must not be kept across a SetWindowMenu call, which
// may grow the vector and move the records.
WindowMenu* MenuOfWindow(video::WindowId window) {
    if (window < 0 || static_cast<size_t>(window) >= g_WindowMenus.size()) return nullptr;
    WindowMenu& menu = g_WindowMenus[static_cast<size_t>(window)];
    return menu.mPresent ? &menu : nullptr;
}

void PaintBand(video::WindowId window, uint8_t* bgra, int width, int height, int) {
    DialogCanvas canvas{bgra, width, height};
    const WindowMenu* menu = MenuOfWindow(window);
    if (menu == nullptr) return;
    PaintMenuBar(menu->mMenu.mItems, LayoutMenuBar(menu->mMenu.mItems, width), menu->mSelected, menu->mOpen, canvas);
}

bool BandEvent(video::WindowId window, const video::Event& event) { return Backend().mMenuBandEvent(window, event); }

void Describe(std::string& out, const std::vector<MenuItem>& items, size_t depth) {
    for (const MenuItem& item : items) {
        out.append(2 * depth, ' ');
        if (item.mSeparator) {
            out += "---\n";
            continue;
        }
        if (item.mChecked) out += "[x] ";
        std::string label = DisplayLabel(item.mLabel);
        // A tab separates a label from its shortcut text; as a space it keeps the item on one
        // plain line.
        for (char& c : label)
            if (c == '\t') c = ' ';
        out += label;
        out += item.mSubmenu ? " >" : " (" + std::to_string(item.mId) + ")";
        if (item.mGreyed) out += " greyed";
        out += '\n';
        if (item.mSubmenu) Describe(out, item.mItems, depth + 1);
    }
}

// Without a menu the band is sent with its default values, which replaces the one set earlier. A
// bar is always shown, a strip only while mShown is set.
void ApplyBand(video::WindowId window, const WindowMenu& menu) {
    video::WindowBand band;
    if (menu.mPresent) {
        band.mHeight = kMenuBarHeight;
        band.mOverlay = menu.mPlace == MenuPlace::Strip;
        band.mShown = menu.mPlace == MenuPlace::Bar || menu.mShown;
        band.mWidth = menu.mPlace == MenuPlace::Strip ? menu.mWidth : 0;
        band.mPaint = &PaintBand;
        band.mEvent = &BandEvent;
    }
    video::SetWindowBand(window, band);
}

}  // namespace

std::optional<uint32_t> TrackPopupMenu(const Menu& menu, int32_t x, int32_t y) {
    MenuResult result = Backend().mTrackPopup(menu, x, y);
    // A menu that was shown and dismissed has mShown set and no choice, so it is not asked again
    // headless.
    if (!result.mShown) result = HeadlessUiBackend().mTrackPopup(menu, x, y);
    return result.mChosen;
}

void SetWindowMenu(video::WindowId window, const Menu* menu, MenuPlace place, int32_t width) {
    if (window < 0) return;
    if (static_cast<size_t>(window) >= g_WindowMenus.size()) g_WindowMenus.resize(static_cast<size_t>(window) + 1);
    WindowMenu& record = g_WindowMenus[static_cast<size_t>(window)];
    // Read before the record is reset below, so that a strip already on view stays visible when
    // its menu is replaced.
    bool shown = record.mPresent && record.mShown;
    record = WindowMenu{};
    if (menu != nullptr) {
        record.mPresent = true;
        record.mMenu = *menu;
        record.mPlace = place;
        record.mWidth = width;
        record.mShown = shown && place == MenuPlace::Strip;
        if (g_UiBackend == &HeadlessUiBackend()) {
            std::string block = DescribeMenu(place == MenuPlace::Bar ? "menu bar" : "menu strip", *menu);
            std::fwrite(block.data(), 1, block.size(), stderr);
            std::fflush(stderr);
        }
    }
    ApplyBand(window, record);
}

void ShowMenuStrip(video::WindowId window, bool shown) {
    WindowMenu* menu = MenuOfWindow(window);
    // Returning when nothing changes avoids setting the same band again.
    if (menu == nullptr || menu->mPlace != MenuPlace::Strip || menu->mShown == shown) return;
    menu->mShown = shown;
    ApplyBand(window, *menu);
}

int32_t MenuBarHeight() { return kMenuBarHeight; }

std::string DescribeMenu(const std::string& kind, const Menu& menu) {
    std::string out = "[" + kind + "]\n";
    Describe(out, menu.mItems, 1);
    return out;
}

}  // namespace ui

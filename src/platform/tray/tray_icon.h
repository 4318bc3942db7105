#pragma once
// The notification-area icon: a StatusNotifierItem on the session bus with its menu exported
// as a dbusmenu, so the desktop's panel shows it. Its activation arrives as a video event of
// kind TrayNotify, an item chosen from its menu as one of kind MenuCommand (window -1).
// Without a session bus or a panel that watches for items this is said once on standard error
// and the icon's state is kept, so a panel that starts later still gets the icon.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/menu.h"

namespace tray {

// A picture for the icon: BGRA pixels, top row first (the layer's own bytes).
struct IconPicture {
    int32_t mWidth = 0, mHeight = 0;
    std::vector<uint8_t> mBgra;
};

// Shows the icon with `picture` (none: the program's icon) and the tip, or changes it when it
// is shown already.
void ShowTrayIcon(const std::optional<IconPicture>& picture, std::string_view tipUtf8);
void RemoveTrayIcon();
bool TrayIconShown();
// The icon's menu; an empty menu has the panel show none.
void SetTrayMenu(const ui::Menu& menu);
// Answers the panel's calls; each run of the event pump calls it.
void PumpTray();
// Removes the icon and leaves the bus (shutdown).
void ShutdownTray();

}  // namespace tray

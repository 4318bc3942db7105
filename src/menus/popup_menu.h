#pragma once
// The pop-up menus: a request made by MENU_POPUP (set 1) or by the notification-area icon
// (set 2), shown at the end of the frame; the chosen item (0 for none) reaches the main window
// as a menu command.

#include <cstddef>

// Requests set `set`'s menu at the pointer.
void RequestPopupMenuAtPointer(size_t set);
// The frame's last step: shows a requested menu and clears the request.
void ShowRequestedPopupMenu();

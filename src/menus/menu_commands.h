#pragma once
// The menu, cursor and notification-area icon commands: MENU_DEFINE (63), MENU_POPUP (64),
// MENU_DELETE (65), MENU_GET (66), CURSOR (70) and TRAY_ICON (98).

#include <cstdint>

int8_t MenuDefineCommand();
int8_t MenuPopupCommand();
int8_t MenuDeleteCommand();
int8_t MenuGetCommand();
int8_t CursorCommand();
int8_t TrayIconCommand();

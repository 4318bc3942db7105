/*
 * Registers the menu payload and window menu builder at start, and clears icon and menus at
 * shutdown.
 */
#include "menus/menus_startup.h"

#include "menus/menu_bar.h"
#include "menus/menu_record.h"
#include "platform/tray/tray_icon.h"
#include "window/layer_access.h"

void StartMenus() {
    InstallMenuPayload();
    SetMenuBarBuilder(&ShowWindowMenuBar);
}

void ShutdownMenus() {
    tray::ShutdownTray();
    DestroyMenus();
}

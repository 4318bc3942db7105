#pragma once
// The menu subsystem's start and end: the menu records and the windows' menu builder; at
// shutdown every script menu, the windows' menus and the icon go.

void StartMenus();
void ShutdownMenus();

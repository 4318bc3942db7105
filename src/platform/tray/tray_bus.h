#pragma once
// The two objects the icon puts on the session bus: the StatusNotifierItem at
// "/StatusNotifierItem" and its menu, a dbusmenu at "/MenuBar".

#include <cstdint>

#include "platform/tray/state.h"

namespace tray {

inline constexpr const char* kItemPath = "/StatusNotifierItem";
inline constexpr const char* kMenuPath = "/MenuBar";

// Registered on g_Tray.mConnection in the thread-default main context; false when refused.
bool ExportItem();
void UnexportItem();
// The panel reads the icon, tip and title again.
void AnnounceItemChanged();

bool ExportMenu();
void UnexportMenu();
// The menu's ids follow g_Tray.mMenu; an exported menu tells the panel its layout changed.
void RebuildMenuEntries();

}  // namespace tray

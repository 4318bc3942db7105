#pragma once
// The notification-area icon's process-wide state: what the icon shows (kept while no panel
// can show it), its menu with the ids the panel knows its items by, and the session bus
// connection it is exported on. Defined in state.cpp; ResetTrayState() gives a test a clean
// start.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/tray/tray_icon.h"
#include "platform/ui/menu.h"

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GMainContext GMainContext;

namespace tray {

// One item of the exported menu: id 0 is the menu itself, the others follow in order.
struct DbusMenuEntry {
    const ui::MenuItem* mItem = nullptr;  // null for the menu itself
    std::vector<int32_t> mChildren;
};

struct TrayState {
    bool mShown = false;
    std::optional<IconPicture> mPicture;
    std::string mTip;  // UTF-8
    ui::Menu mMenu;
    std::vector<DbusMenuEntry> mEntries;
    uint32_t mRevision = 1;

    // The bus: tried once; what could not be had is said once.
    bool mTriedBus = false;
    GMainContext* mContext = nullptr;
    GDBusConnection* mConnection = nullptr;
    uint32_t mItemObject = 0, mMenuObject = 0;  // object registrations, 0 none
    uint32_t mOwnedName = 0, mWatcherWatch = 0;
    std::string mServiceName;  // the bus name the icon owns; each showing takes a new one
    uint32_t mInstance = 0;
    bool mToldNoWatcher = false;
};
extern TrayState g_Tray;

void ResetTrayState();

}  // namespace tray

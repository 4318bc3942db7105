/*
 * Holds the shared tray state and resets it; ShutdownTray goes first because it needs the handles
 * the assignment clears.
 */
#include "platform/tray/state.h"

namespace tray {

TrayState g_Tray;

void ResetTrayState() {
    ShutdownTray();
    g_Tray = TrayState{};
}

}  // namespace tray

/*
 * Connects the script side to the window and input state through one table of functions. Some
 * entries write a global directly, others point to functions of the window and input code. The
 * table is filled completely before it is handed to SetEngineHooks.
 */
#include "window/window_engine_hooks.h"

#include "core/state.h"
#include "script/engine_hooks.h"
#include "window/dropped_files.h"
#include "window/input/cursor_hiding.h"
#include "window/input/input_slots.h"
#include "window/input/state.h"
#include "window/main_window.h"
#include "window/state.h"
#include "window/window_sizing.h"

namespace {

// The array order carries the numbering from 117 to 120: 118 gives index 1, g_MinimizeRequest.
// Other numbers are ignored, which also keeps the index in range.
void SetRequest(uint32_t number, uint8_t value) {
    uint8_t* requests[] = {&g_MaximizeRequest, &g_MinimizeRequest, &g_CloseRequest, &g_CaptionDoubleClickRequest};
    if (number >= 117 && number <= 120) *requests[number - 117] = value;
}

void PreventScreenSaver(uint8_t on) {
    g_PreventScreenSaver = on != 0;
    // g_ScreenSaverMode overrides the script's wish: while it is set, the screen saver stays
    // allowed even with prevention on.
    video::AllowScreenSaver(g_ScreenSaverMode || !g_PreventScreenSaver);
}

}  // namespace

void InstallWindowEngineHooks() {
    EngineHooks hooks;
    hooks.mSetKeyboardInput = [](uint8_t on) { g_KeyboardInput = on != 0; };
    hooks.mSetJoystickInput = [](uint8_t on) { g_JoystickInput = on != 0; };
    hooks.mMouseInput = [] { return static_cast<uint8_t>(g_MouseInput ? 1 : 0); };
    hooks.mSetMouseInput = [](uint8_t on) { g_MouseInput = on != 0; };
    hooks.mShowCursor = &SetCursorShown;
    hooks.mSetPreventScreenSaver = &PreventScreenSaver;
    hooks.mMainWindowActive = &MainWindowCountsActive;
    hooks.mSetGameScreenSize = &SetGameScreenSize;
    hooks.mDroppedFileListSize = &DroppedFileListSize;
    hooks.mSetDroppedFileCount = &SetDroppedFileCount;
    hooks.mSetWindowRequest = &SetRequest;
    hooks.mSetLastMenuCommand = [](int64_t id) { g_MenuCommand = id; };
    hooks.mSetLastKeyDown = [](int64_t key) { g_LastKeyDown = key; };
    hooks.mSetClickFlags = [](int64_t flags) { g_ClickFlags = flags; };
    hooks.mSetKeyCounter = &WriteKeyCounter;
    hooks.mSetKeyPressCount = &WriteKeyPressCount;
    SetEngineHooks(hooks);
}

/*
 * Lets subsystems replace the script commands' access to engine state one function at a time.
 * SetEngineHooks merges a partly filled table into g_EngineHooks, so separate calls can each add
 * their own entries, and the later call wins where two set the same one. The functions in
 * hook_defaults are the entries of the table that DefaultEngineHooks builds.
 */
#include "script/engine_hooks.h"

#include "config/state.h"
#include "script/state.h"

namespace hook_defaults {

void KeepKeyboard(uint8_t on) { g_EngineSwitchValues.mKeyboardInput = on; }
void KeepJoystick(uint8_t on) { g_EngineSwitchValues.mJoystickInput = on; }
// Returns what KeepMouse stored last, or 1 before any write.
uint8_t KeptMouse() { return g_EngineSwitchValues.mMouseInput; }
void KeepMouse(uint8_t on) { g_EngineSwitchValues.mMouseInput = on; }
void KeepCursor(bool shown) { g_EngineSwitchValues.mCursorShown = shown; }
void KeepScreenSaver(uint8_t on) { g_EngineSwitchValues.mPreventScreenSaver = on; }
bool AlwaysActive() { return true; }
void KeepGameScreenSize(int32_t width, int32_t height) {
    g_GameWidth = width;
    g_GameHeight = height;
}
bool NoModelBridge() { return false; }
int64_t NoDroppedFiles() { return 0; }
// Shared by the four default entries that take a single int64_t, so a change of its signature
// affects them all.
void IgnoreCount(int64_t) {}
void IgnoreRequest(uint32_t, uint8_t) {}
void IgnoreSlotValue(uint32_t, int64_t) {}
void IgnoreText(uint32_t, std::string_view) {}

}  // namespace hook_defaults

namespace {

template <typename Fn>
void Take(Fn& into, Fn from) {
    // Passing null cannot remove a hook; to go back to a default, install that default function
    // explicitly.
    if (from != nullptr) into = from;
}

}  // namespace

void SetEngineHooks(const EngineHooks& hooks) {
    // A field added to EngineHooks needs its own line here, or an installed function for it is
    // silently dropped.
    EngineHooks& h = g_EngineHooks;
    Take(h.mSetKeyboardInput, hooks.mSetKeyboardInput);
    Take(h.mSetJoystickInput, hooks.mSetJoystickInput);
    Take(h.mMouseInput, hooks.mMouseInput);
    Take(h.mSetMouseInput, hooks.mSetMouseInput);
    Take(h.mShowCursor, hooks.mShowCursor);
    Take(h.mSetPreventScreenSaver, hooks.mSetPreventScreenSaver);
    Take(h.mMainWindowActive, hooks.mMainWindowActive);
    Take(h.mSetGameScreenSize, hooks.mSetGameScreenSize);
    Take(h.mModelBridgeActive, hooks.mModelBridgeActive);
    Take(h.mDroppedFileListSize, hooks.mDroppedFileListSize);
    Take(h.mSetDroppedFileCount, hooks.mSetDroppedFileCount);
    Take(h.mSetWindowRequest, hooks.mSetWindowRequest);
    Take(h.mSetLastMenuCommand, hooks.mSetLastMenuCommand);
    Take(h.mSetLastKeyDown, hooks.mSetLastKeyDown);
    Take(h.mSetClickFlags, hooks.mSetClickFlags);
    Take(h.mSetKeyCounter, hooks.mSetKeyCounter);
    Take(h.mSetKeyPressCount, hooks.mSetKeyPressCount);
    Take(h.mSetMessageText, hooks.mSetMessageText);
}

#pragma once
// The engine state that the commands change but that belongs to subsystems built above them:
// the input state, the main window and its requests, the display, the dropped-file list, the
// menus, the message text and the character-model bridge. Those subsystems install their
// operations here; an entry they leave empty keeps its default. The defaults keep the switches
// in g_EngineSwitchValues, count the main window as active, give the game screen size to the
// compiled configuration's size (which the screen range checks compare with), hold an empty
// dropped-file list, count the bridge as inactive and ignore the other writes.

#include <cstdint>
#include <string_view>

struct EngineHooks {
    void (*mSetKeyboardInput)(uint8_t on) = nullptr;
    void (*mSetJoystickInput)(uint8_t on) = nullptr;
    uint8_t (*mMouseInput)() = nullptr;
    void (*mSetMouseInput)(uint8_t on) = nullptr;
    // Requests that the cursor be shown or hidden and sets the cursor-visible flag.
    void (*mShowCursor)(bool shown) = nullptr;
    void (*mSetPreventScreenSaver)(uint8_t on) = nullptr;
    bool (*mMainWindowActive)() = nullptr;
    // The new game screen size of the main window and the display (both above 0).
    void (*mSetGameScreenSize)(int32_t width, int32_t height) = nullptr;
    bool (*mModelBridgeActive)() = nullptr;

    // Writes of LET into engine state through system variables.
    int64_t (*mDroppedFileListSize)() = nullptr;         // names the list holds
    void (*mSetDroppedFileCount)(int64_t count) = nullptr;  // 15, already within the list
    void (*mSetWindowRequest)(uint32_t number, uint8_t value) = nullptr;  // 117..120
    void (*mSetLastMenuCommand)(int64_t id) = nullptr;   // 132
    void (*mSetLastKeyDown)(int64_t key) = nullptr;      // 145
    void (*mSetClickFlags)(int64_t flags) = nullptr;     // 146
    // An input slot's counter, stored with the sign rule of its phase (held: values above 0,
    // released: values below 0, 0 otherwise), and its press count, stored as given.
    void (*mSetKeyCounter)(uint32_t slot, int64_t value) = nullptr;
    void (*mSetKeyPressCount)(uint32_t slot, int64_t value) = nullptr;
    void (*mSetMessageText)(uint32_t number, std::string_view text) = nullptr;  // 122, 123
};

struct EngineSwitchValues {
    uint8_t mKeyboardInput = 1;
    uint8_t mJoystickInput = 1;
    uint8_t mMouseInput = 1;
    bool mCursorShown = true;
    uint8_t mPreventScreenSaver = 0;
};

// Installs the non-empty entries of `hooks`; the others keep what they had.
void SetEngineHooks(const EngineHooks& hooks);

namespace hook_defaults {
void KeepKeyboard(uint8_t on);
void KeepJoystick(uint8_t on);
uint8_t KeptMouse();
void KeepMouse(uint8_t on);
void KeepCursor(bool shown);
void KeepScreenSaver(uint8_t on);
bool AlwaysActive();
void KeepGameScreenSize(int32_t width, int32_t height);
bool NoModelBridge();
int64_t NoDroppedFiles();
void IgnoreCount(int64_t);
void IgnoreRequest(uint32_t, uint8_t);
void IgnoreSlotValue(uint32_t, int64_t);
void IgnoreText(uint32_t, std::string_view);
}  // namespace hook_defaults

constexpr EngineHooks DefaultEngineHooks() {
    using namespace hook_defaults;
    EngineHooks h;
    h.mSetKeyboardInput = &KeepKeyboard;
    h.mSetJoystickInput = &KeepJoystick;
    h.mMouseInput = &KeptMouse;
    h.mSetMouseInput = &KeepMouse;
    h.mShowCursor = &KeepCursor;
    h.mSetPreventScreenSaver = &KeepScreenSaver;
    h.mMainWindowActive = &AlwaysActive;
    h.mSetGameScreenSize = &KeepGameScreenSize;
    h.mModelBridgeActive = &NoModelBridge;
    h.mDroppedFileListSize = &NoDroppedFiles;
    h.mSetDroppedFileCount = &IgnoreCount;
    h.mSetWindowRequest = &IgnoreRequest;
    h.mSetLastMenuCommand = &IgnoreCount;
    h.mSetLastKeyDown = &IgnoreCount;
    h.mSetClickFlags = &IgnoreCount;
    h.mSetKeyCounter = &IgnoreSlotValue;
    h.mSetKeyPressCount = &IgnoreSlotValue;
    h.mSetMessageText = &IgnoreText;
    return h;
}

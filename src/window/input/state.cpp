/*
 * Defines the input variables shared by the event handlers, the per-frame sample and the per-frame
 * update. Events write the live keys, pointer, wheel and joysticks; SampleInputState and
 * UpdateInput turn these into the slot arrays. ResetInputState returns everything defined here to
 * its starting value.
 */
#include "window/input/state.h"

std::array<uint8_t, kInputSlotCount> g_KeyBytes{};
std::array<uint8_t, kInputSlotCount> g_KeyPhase{};
std::array<int64_t, kInputSlotCount> g_KeyCounter{};
std::array<int64_t, kInputSlotCount> g_KeyPressCount{};
std::array<uint8_t, 256> g_LiveKeys{};
std::array<uint8_t, 256> g_PressedSinceSample{};

int32_t g_InputWindow = -1;
// UpdateInput skips a group whose flag is off, which leaves that group's phases and counters
// frozen rather than released.
bool g_MouseInput = true, g_KeyboardInput = true, g_JoystickInput = false;

bool g_PointerKnown = false;
int32_t g_PointerX = 0, g_PointerY = 0;

int16_t g_WheelDelta = 0;
uint8_t g_MouseMoved = 0;
int64_t g_LastKeyDown = 0;
int64_t g_ClickFlags = 0;

int32_t g_JoystickCount = 0;
// A copy of each joystick's mConnected, taken by UpdateJoysticks once a frame; g_Joysticks itself
// changes with every event.
std::array<bool, video::kJoystickSlots> g_JoystickConnected{};
std::array<JoystickState, video::kJoystickSlots> g_Joysticks{};

bool g_CursorHideEnabled = true;
uint32_t g_CursorHideDelay = 2500;
uint8_t g_CursorVisible = 1;
uint8_t g_CursorRequest = 0;

JournalMode g_JournalMode = JournalMode::Off;
os::File g_JournalFile;
std::vector<JournalEntry> g_JournalEntries;
size_t g_JournalNext = 0;

// The starting values stand both here and in the definitions above; a change to one needs the
// other, or a reset state differs from a fresh one.
void ResetInputState() {
    g_KeyBytes.fill(0);
    g_KeyPhase.fill(0);
    g_KeyCounter.fill(0);
    g_KeyPressCount.fill(0);
    g_LiveKeys.fill(0);
    g_PressedSinceSample.fill(0);
    g_InputWindow = -1;
    g_MouseInput = g_KeyboardInput = true;
    g_JoystickInput = false;
    g_PointerKnown = false;
    g_PointerX = g_PointerY = 0;
    g_WheelDelta = 0;
    g_MouseMoved = 0;
    g_LastKeyDown = 0;
    g_ClickFlags = 0;
    g_JoystickCount = 0;
    g_JoystickConnected.fill(false);
    g_Joysticks.fill(JoystickState{});
    g_CursorHideEnabled = true;
    g_CursorHideDelay = 2500;
    g_CursorVisible = 1;
    g_CursorRequest = 0;
    g_JournalFile.Close();
    g_JournalMode = JournalMode::Off;
    g_JournalEntries.clear();
    g_JournalNext = 0;
}

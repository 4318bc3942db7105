#pragma once
// The process-wide input state: the input slots, the keyboard as the desktop's key events
// left it, the pointer, the wheel, the joysticks, the cursor and the input journal. Defined
// together in state.cpp; ResetInputState() gives a test a clean start.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/os/file.h"
#include "platform/video/video.h"
#include "window/input/input_slots.h"

// Per slot: the raw byte of this frame (bit 7 down), the phase (0 released, 2 held), the
// frame counter and the number of presses since start.
extern std::array<uint8_t, kInputSlotCount> g_KeyBytes;
extern std::array<uint8_t, kInputSlotCount> g_KeyPhase;
extern std::array<int64_t, kInputSlotCount> g_KeyCounter;
extern std::array<int64_t, kInputSlotCount> g_KeyPressCount;

// The keyboard and mouse buttons by virtual key, as the events so far left them (bit 7 down);
// what GetKeyboardState reads on Windows.
extern std::array<uint8_t, 256> g_LiveKeys;
// The keys and buttons pressed since the last sample (bit 7), so that a press released again
// before the next sample still counts for one frame.
extern std::array<uint8_t, 256> g_PressedSinceSample;

// The first window record whose window is active, or -1.
extern int32_t g_InputWindow;
extern bool g_MouseInput, g_KeyboardInput, g_JoystickInput;

// The pointer on the desktop, from the last pointer event; unknown until the first.
extern bool g_PointerKnown;
extern int32_t g_PointerX, g_PointerY;

extern int16_t g_WheelDelta;   // of the last wheel event, 120 per notch; cleared every frame
extern uint8_t g_MouseMoved;   // 128 after a pointer move; cleared every frame
extern int64_t g_LastKeyDown;  // the virtual key of the last key press
extern int64_t g_ClickFlags;   // 1 left, 2 right, 4 middle: the last button pressed

struct JoystickState {
    bool mConnected = false;
    int32_t mX = 32767, mY = 32767;  // 0..65535, centre 32767
    uint32_t mButtons = 0;           // bit b: button b held
};
extern int32_t g_JoystickCount;
extern std::array<bool, video::kJoystickSlots> g_JoystickConnected;
extern std::array<JoystickState, video::kJoystickSlots> g_Joysticks;

extern bool g_CursorHideEnabled;
extern uint32_t g_CursorHideDelay;  // ms
extern uint8_t g_CursorVisible;
extern uint8_t g_CursorRequest;  // 0 nothing, 1 show, 2 hide

// The input journal: recording into a file, or replaying the events read from one.
enum class JournalMode : uint8_t { Off, Record, Replay };
struct JournalEntry {
    uint64_t mFrame = 0;
    int32_t mRecord = -1;  // the window record the event belongs to, -1 none
    video::Event mEvent;
};
extern JournalMode g_JournalMode;
extern os::File g_JournalFile;
extern std::vector<JournalEntry> g_JournalEntries;
extern size_t g_JournalNext;

void ResetInputState();

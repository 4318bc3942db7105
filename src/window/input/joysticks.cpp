/*
 * Keeps what the desktop's joystick events report and turns it into raw input bytes once a frame.
 * NoteJoystickEvent changes one entry of g_Joysticks per event; FillJoystickSlots later reads that
 * entry and writes the joystick's bytes in g_KeyBytes. UpdateJoysticks calls it just before
 * UpdateSlot runs on the same slots, so the bytes must be complete by then.
 */
#include "window/input/joysticks.h"

#include "window/input/state.h"

namespace {

constexpr int32_t kAxisCentre = 32767;

// The event's mCode picks the joystick; a number outside the table gives null and the caller drops
// the event.
JoystickState* JoystickOf(const video::Event& event) {
    if (event.mCode < 0 || event.mCode >= video::kJoystickSlots) return nullptr;
    return &g_Joysticks[static_cast<size_t>(event.mCode)];
}

}  // namespace

// Until this has run the count is 0 and UpdateJoysticks returns at once.
void DetectJoysticks() { g_JoystickCount = video::kJoystickSlots; }

void NoteJoystickEvent(const video::Event& event) {
    JoystickState* joystick = JoystickOf(event);
    if (joystick == nullptr) return;
    switch (event.mKind) {
        // A fresh state centres both axes and lifts the buttons, so nothing held before the
        // connection carries over.
        case video::EventKind::JoystickAdded:
            *joystick = JoystickState{};
            joystick->mConnected = true;
            break;
        case video::EventKind::JoystickRemoved: *joystick = JoystickState{}; break;
        case video::EventKind::JoystickAxis:
            // An axis value out of range is dropped and the axis keeps its last position.
            if (event.mY < 0 || event.mY > 65535) break;
            if (event.mX == 0) joystick->mX = event.mY;
            if (event.mX == 1) joystick->mY = event.mY;
            break;
        case video::EventKind::JoystickButtonDown:
        case video::EventKind::JoystickButtonUp: {
            // The mask has 32 bits, and shifting by a negative number or by 32 and more would be
            // undefined.
            if (event.mX < 0 || event.mX >= 32) break;
            uint32_t bit = 1u << event.mX;
            bool down = event.mKind == video::EventKind::JoystickButtonDown;
            // Button 3 has bit 8: a press turns buttons 1 into 9, the release turns 9 back into 1.
            joystick->mButtons = down ? (joystick->mButtons | bit) : (joystick->mButtons & ~bit);
            break;
        }
        default: break;
    }
}

void FillJoystickSlots(int32_t joystick) {
    if (joystick < 0 || joystick >= video::kJoystickSlots) return;
    const JoystickState& state = g_Joysticks[static_cast<size_t>(joystick)];
    auto j = static_cast<uint32_t>(joystick);
    // The whole byte is assigned, so a direction or button let go since the last frame is cleared
    // here.
    auto set = [&](uint32_t k, bool down) { g_KeyBytes[JoystickSlot(j, k)] = down ? kKeyDownBit : 0; };
    // The comparisons below are strict: mY 32766 holds slot 0, 32768 holds slot 1 and exactly
    // 32767 holds neither.
    bool on = state.mConnected;
    set(0, on && state.mY < kAxisCentre);
    set(1, on && state.mY > kAxisCentre);
    set(2, on && state.mX < kAxisCentre);
    set(3, on && state.mX > kAxisCentre);
    for (uint32_t b = 0; b < kJoystickButtons; ++b) set(kJoystickDirections + b, on && (state.mButtons & (1u << b)) != 0);
}

#pragma once
// The 1024 input slots and their per-frame state machine: one slot per virtual key 0..255
// (slot 0 any key, 1 to 7 the mouse group) and 36 per joystick from slot 384. Each slot counts
// the frames it has been held (1, 2, 3, ...) or released (-1, -2, ...).

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr uint32_t kInputSlotCount = 1024;
inline constexpr uint32_t kSlotAnyKey = 0;
inline constexpr uint32_t kSlotLeftButton = 1;
inline constexpr uint32_t kSlotRightButton = 2;
inline constexpr uint32_t kSlotCancel = 3;
inline constexpr uint32_t kSlotMiddleButton = 4;
inline constexpr uint32_t kSlotWheelAway = 5;     // also the first extra button
inline constexpr uint32_t kSlotWheelTowards = 6;  // also the second extra button
inline constexpr uint32_t kSlotMouseMoved = 7;
inline constexpr uint32_t kSlotNoKey = 1023;      // never pressed: "no key" in key settings
inline constexpr uint32_t kJoystickSlotBase = 384;
inline constexpr uint32_t kJoystickSlotStride = 36;
inline constexpr uint32_t kJoystickDirections = 4;  // up, down, left, right, then 32 buttons
inline constexpr uint32_t kJoystickButtons = 32;
inline constexpr uint8_t kKeyDownBit = 0x80;
inline constexpr uint8_t kPhaseReleased = 0, kPhaseHeld = 2;

// The keyboard codes sampled every frame, in this order.
inline constexpr size_t kSampledKeyCount = 117;
constexpr std::array<uint8_t, kSampledKeyCount> BuildSampledKeys() {
    std::array<uint8_t, kSampledKeyCount> keys{};
    size_t n = 0;
    auto add = [&](int first, int last) {
        for (int k = first; k <= last; ++k) keys[n++] = static_cast<uint8_t>(k);
    };
    add(8, 9);
    add(13, 13);
    add(16, 19);
    add(27, 27);
    add(32, 40);
    add(44, 57);
    add(65, 90);
    add(96, 135);
    add(144, 145);
    add(160, 165);
    add(186, 192);
    add(219, 222);
    add(226, 226);
    return keys;
}
inline constexpr std::array<uint8_t, kSampledKeyCount> kSampledKeys = BuildSampledKeys();

// Slot k of joystick j: 0..3 the directions, 4 + b button b.
constexpr uint32_t JoystickSlot(uint32_t joystick, uint32_t k) {
    return kJoystickSlotBase + kJoystickSlotStride * joystick + k;
}

// One step of the state machine for a slot, from its raw byte of this frame.
void UpdateSlot(uint32_t slot);

// A counter written by a script keeps the sign of the slot's phase: a held slot takes only
// values above 0, a released one only values below 0, and 0 otherwise.
void WriteKeyCounter(uint32_t slot, int64_t value);
void WriteKeyPressCount(uint32_t slot, int64_t value);

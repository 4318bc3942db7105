#include "window/input/update_input.h"

#include "window/input/cursor_hiding.h"
#include "window/input/joysticks.h"
#include "window/input/state.h"
#include "window/state.h"

namespace {

constexpr uint32_t kMouseSlots[] = {kSlotLeftButton,    kSlotRightButton, kSlotMiddleButton,
                                    kSlotWheelAway,     kSlotWheelTowards, kSlotMouseMoved};

// The raw bytes of the mouse group from the pointer's place in the active window.
void TakeMouseBytes(const WindowRecord& window) {
    if (window.mMouseFar) {
        // A press cannot start far outside the window; a button held since inside stays held.
        for (uint32_t slot : kMouseSlots)
            if (g_KeyCounter[slot] <= 0) g_KeyBytes[slot] = static_cast<uint8_t>(g_KeyBytes[slot] & ~kKeyDownBit);
        return;
    }
    if (g_WheelDelta > 0) g_KeyBytes[kSlotWheelAway] |= kKeyDownBit;
    if (g_WheelDelta < 0) g_KeyBytes[kSlotWheelTowards] |= kKeyDownBit;
    g_KeyBytes[kSlotMouseMoved] = g_MouseMoved;
}

void UpdateMouseGroup() {
    if (!g_MouseInput) return;
    // Without an active window the raw bytes are all clear, so the buttons are released rather
    // than left held with their counters frozen.
    if (g_InputWindow >= 0) TakeMouseBytes(g_WindowRecords[static_cast<size_t>(g_InputWindow)]);
    for (uint32_t slot = kSlotLeftButton; slot <= kSlotMouseMoved; ++slot) UpdateSlot(slot);
}

void UpdateKeyboardGroup() {
    if (!g_KeyboardInput) return;
    bool any = false;
    for (uint8_t key : kSampledKeys) {
        UpdateSlot(key);
        any = any || (g_KeyBytes[key] & kKeyDownBit) != 0;
    }
    g_KeyBytes[kSlotAnyKey] = any ? kKeyDownBit : 0;
    UpdateSlot(kSlotAnyKey);
}

void UpdateJoysticks() {
    if (!g_JoystickInput || g_JoystickCount <= 0) return;
    for (int32_t j = 0; j < g_JoystickCount && j < video::kJoystickSlots; ++j) {
        g_JoystickConnected[static_cast<size_t>(j)] = g_Joysticks[static_cast<size_t>(j)].mConnected;
        FillJoystickSlots(j);
        for (uint32_t k = 0; k < kJoystickSlotStride; ++k) UpdateSlot(JoystickSlot(static_cast<uint32_t>(j), k));
    }
}

}  // namespace

void UpdateInput(uint32_t now) {
    UpdateMouseGroup();
    g_WheelDelta = 0;
    g_MouseMoved = 0;
    UpdateKeyboardGroup();
    UpdateJoysticks();
    UpdateCursorHiding(now);
    ApplyCursorRequest();
    for (WindowRecord& record : g_WindowRecords)
        if (record.mMinimized) record.mActive = false;
}

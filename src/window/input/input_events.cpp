/*
 * Turns the desktop's key, button, wheel and pointer events into the shared input state.
 * g_LiveKeys holds what is down now, while g_PressedSinceSample keeps a press even after its
 * release, so a quick tap is not lost. The last key, click flags, wheel delta and pointer position
 * hold only the newest value.
 */
#include "window/input/input_events.h"

#include <algorithm>

#include "platform/video/video.h"
#include "window/input/state.h"
#include "window/window_record.h"

namespace {

constexpr int32_t kShift = 16, kControl = 17, kAlt = 18, kF10 = 121;
constexpr int32_t kLeftShift = 160, kLeftControl = 162, kLeftAlt = 164;

void UpdateGenericKey(int32_t generic, int32_t left) {
    // The right key's code is the left one plus 1 (Shift: 160 and 161), so the generic key stays
    // down until both are up.
    bool down = ((g_LiveKeys[static_cast<size_t>(left)] | g_LiveKeys[static_cast<size_t>(left + 1)]) & kKeyDownBit) != 0;
    g_LiveKeys[static_cast<size_t>(generic)] = down ? kKeyDownBit : 0;
}

// The key a key press reports: the generic one for the left and right modifier keys.
int32_t ReportedKey(int32_t virtualKey) {
    if (virtualKey == kLeftShift || virtualKey == kLeftShift + 1) return kShift;
    if (virtualKey == kLeftControl || virtualKey == kLeftControl + 1) return kControl;
    if (virtualKey == kLeftAlt || virtualKey == kLeftAlt + 1) return kAlt;
    return virtualKey;
}

}  // namespace

bool IsSystemKey(int32_t virtualKey, uint32_t modifiers) {
    int32_t key = ReportedKey(virtualKey);
    return key == kAlt || key == kF10 || (modifiers & video::kModAlt) != 0;
}

void NoteKey(int32_t virtualKey, bool down, uint32_t modifiers) {
    // The code indexes the key tables directly, so anything outside 1 to 255 has to be dropped
    // first.
    if (virtualKey <= 0 || virtualKey > 255) return;
    g_LiveKeys[static_cast<size_t>(virtualKey)] = down ? kKeyDownBit : 0;
    // Runs after the key's own entry is written, because the generic entries are derived from the
    // left and right ones.
    UpdateGenericKey(kShift, kLeftShift);
    UpdateGenericKey(kControl, kLeftControl);
    UpdateGenericKey(kAlt, kLeftAlt);
    if (down) {
        g_PressedSinceSample[static_cast<size_t>(virtualKey)] = kKeyDownBit;
        g_PressedSinceSample[static_cast<size_t>(ReportedKey(virtualKey))] = kKeyDownBit;
    }
    // Alt+A marks key 65 in the tables but leaves g_LastKeyDown alone; a left Shift is stored as
    // 16, not 160.
    if (down && !IsSystemKey(virtualKey, modifiers)) g_LastKeyDown = ReportedKey(virtualKey);
}

void NoteMouseButton(int32_t button, bool down) {
    // Left, middle, right, extra 1, extra 2 -> their virtual keys and click flags.
    constexpr int32_t kKeys[] = {1, 4, 2, 5, 6};
    constexpr int64_t kClicks[] = {1, 4, 2, 0, 0};
    if (button < 1 || button > 5) return;
    // Button 3 (right) becomes index 2, giving key 2 and click flag 2. Button 4 gives key 5 and,
    // its flag being 0, leaves g_ClickFlags unchanged.
    size_t i = static_cast<size_t>(button - 1);
    g_LiveKeys[static_cast<size_t>(kKeys[i])] = down ? kKeyDownBit : 0;
    if (down) g_PressedSinceSample[static_cast<size_t>(kKeys[i])] = kKeyDownBit;
    if (down && kClicks[i] != 0) g_ClickFlags = kClicks[i];
}

void NoteWheel(int32_t notches) {
    // One notch counts 120. The clamp keeps large turns from changing sign in 16 bits: 300 notches
    // make 36000, stored as 32767.
    int64_t delta = static_cast<int64_t>(notches) * 120;
    g_WheelDelta = static_cast<int16_t>(std::clamp<int64_t>(delta, -32768, 32767));
}

void NotePointer(const WindowRecord& record, int32_t x, int32_t y, bool moved) {
    int originX = 0, originY = 0;
    video::GetWindowPosition(record.mHwnd, originX, originY);
    g_PointerKnown = true;
    // Stored in desktop coordinates: a window at 100,50 with the pointer at 20,30 gives 120,80.
    g_PointerX = originX + x;
    g_PointerY = originY + y;
    if (moved) g_MouseMoved = 128;
}

void ReleaseLiveKeys() {
    g_LiveKeys.fill(0);
    g_PressedSinceSample.fill(0);
}

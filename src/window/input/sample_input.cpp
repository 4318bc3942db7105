/*
 * Freezes keyboard and pointer for one frame. SampleInputState picks the active window, merges the
 * live keys with the short presses into g_KeyBytes, then lets PlacePointer turn the desktop
 * pointer into each window's own coordinates through MapPointerToGame. Without an active window it
 * stops early, so the records keep the pointer places of the last sample that had one.
 */
#include "window/input/sample_input.h"

#include "window/display_fit.h"
#include "window/input/input_events.h"
#include "window/input/state.h"
#include "window/state.h"

namespace {

// Multiplies in 64 bits before dividing, so large sizes do not overflow and little precision is
// lost: 100 from 1280 to 640 gives 50. A source size of zero leaves the value unscaled instead of
// dividing by zero.
int32_t Scale(int32_t value, int32_t to, int32_t from) {
    return from != 0 ? static_cast<int32_t>(static_cast<int64_t>(value) * to / from) : value;
}

void PlacePointer(WindowRecord& record, bool main) {
    // With no window or no pointer event yet, the place 0,0 is marked outside and far so that it
    // does not pass for a real position.
    if (record.mHwnd < 0 || !g_PointerKnown) {
        record.mMouseX = record.mMouseY = 0;
        record.mMouseOutside = record.mMouseFar = true;
        return;
    }
    int originX = 0, originY = 0;
    video::GetWindowPosition(record.mHwnd, originX, originY);
    int32_t x = g_PointerX - originX, y = g_PointerY - originY;
    PointerPlace place;
    if (main) {
        int32_t offsetX = 0, offsetY = 0;
        DisplayOffset(offsetX, offsetY);
        place = MapPointerToGame(x, y, offsetX, offsetY, g_DisplayWidth, g_DisplayHeight, record.mWidth, record.mHeight);
    } else {
        // The other windows have no offset and show their picture unscaled, so the mapping keeps
        // the point and only works out the two outside flags.
        place = MapPointerToGame(x, y, 0, 0, record.mWidth, record.mHeight, record.mWidth, record.mHeight);
    }
    record.mMouseX = place.mX;
    record.mMouseY = place.mY;
    record.mMouseOutside = place.mOutside;
    record.mMouseFar = place.mFar;
}

}  // namespace

PointerPlace MapPointerToGame(int32_t clientX, int32_t clientY, int32_t offsetX, int32_t offsetY, int32_t displayWidth,
                              int32_t displayHeight, int32_t gameWidth, int32_t gameHeight) {
    PointerPlace place;
    place.mX = Scale(clientX - offsetX, gameWidth, displayWidth);
    place.mY = Scale(clientY - offsetY, gameHeight, displayHeight);
    place.mOutside = place.mX < 0 || place.mY < 0 || place.mX >= gameWidth || place.mY >= gameHeight;
    // The border is converted to game units too: a 640 wide game shown 1280 wide at offset 160 has
    // a border of 80, so x from -80 to 719 is not far.
    int32_t ox = Scale(offsetX, gameWidth, displayWidth), oy = Scale(offsetY, gameHeight, displayHeight);
    bool inBorder = -ox <= place.mX && place.mX < ox + gameWidth && -oy <= place.mY && place.mY < oy + gameHeight;
    place.mFar = place.mOutside && !inBorder;
    return place;
}

void SampleInputState() {
    g_InputWindow = -1;
    // The search stops at the first match, so the record with the lowest index wins if several are
    // active.
    for (const WindowRecord& record : g_WindowRecords) {
        if (record.mHwnd >= 0 && record.mActive) {
            g_InputWindow = record.mIndex;
            break;
        }
    }
    if (g_InputWindow < 0) {
        // The live keys are released along with the raw bytes; otherwise a key held when the
        // window lost the focus would be down again in the next sample.
        g_KeyBytes.fill(0);
        ReleaseLiveKeys();
        return;
    }
    // A key pressed and released again since the last sample is down for this one frame.
    for (size_t key = 0; key < g_LiveKeys.size(); ++key) g_KeyBytes[key] = g_LiveKeys[key] | g_PressedSinceSample[key];
    // Cleared only after the merge, or a press shorter than a frame would be lost; left set, it
    // would stay down for good.
    g_PressedSinceSample.fill(0);
    for (WindowRecord& record : g_WindowRecords) PlacePointer(record, record.mIndex == 0);
}

// CURSOR (70): automatic hiding, the pointer's position in game coordinates, the standard
// shapes and a cursor made from a layer's pixels.

#include "common/cp932.h"
#include "graphics/layers/layer.h"
#include "menus/cursor_shapes.h"
#include "menus/menu_commands.h"
#include "menus/menu_layers.h"
#include "platform/video/video.h"
#include "script/argument_fetch.h"
#include "core/error_report.h"
#include "window/input/cursor_hiding.h"
#include "window/input/state.h"
#include "window/display_fit.h"
#include "window/state.h"

namespace {

constexpr uint32_t kSlot = 70;

enum : uint32_t {
    kMode = 0, kDelay = 1, kShowOnMove = 2, kShowOnButton = 3, kShowOnWheel = 4, kX = 5, kY = 6, kShape = 7,
    kHotX = 8, kHotY = 9, kLayer = 10,
};

bool Given(uint32_t id) { return ArgGiven(id) != 0; }

// Modes 0 and 2 both switch automatic hiding off and disarm it; they differ in whether the cursor
// ends up hidden or shown. Mode 1 shows it and leaves hiding enabled. Any other number changes
// nothing.
void ApplyMode(WindowRecord& main, int64_t mode) {
    switch (mode) {
        case 0:
            HideCursor();
            main.mCursorHideArmed = false;
            g_CursorHideEnabled = false;
            return;
        case 1:
            ShowCursorAgain();
            g_CursorHideEnabled = true;
            return;
        case 2:
            ShowCursorAgain();
            main.mCursorHideArmed = false;
            g_CursorHideEnabled = false;
            return;
        default: return;
    }
}

// Multiplies in 64 bits before dividing, so the ratio is not cut to a whole number first: 320 in a
// 640 wide game shown 960 wide gives 320 * 960 / 640 = 480, where 960 / 640 alone would be 1. A
// `from` of 0 returns the value unscaled.
int32_t Scaled(int64_t value, int32_t to, int32_t from) {
    return from != 0 ? static_cast<int32_t>(value * to / from) : static_cast<int32_t>(value);
}

// The game point on the main window's client, then on the desktop: shifted by where the game
// screen lies in the client and scaled to the size it is shown at.
void MovePointer(WindowRecord& main) {
    // An axis that is not given keeps its stored value, so a script can move the pointer along one
    // axis only.
    if (Given(kX)) main.mMouseX = static_cast<int32_t>(ArgInt(kX));
    if (Given(kY)) main.mMouseY = static_cast<int32_t>(ArgInt(kY));
    // The game position is already stored at this point, so it is kept even when there is no
    // window to move the pointer in.
    if (main.mHwnd < 0) return;
    int32_t offsetX = 0, offsetY = 0;
    DisplayOffset(offsetX, offsetY);
    int wx = 0, wy = 0;
    video::GetWindowPosition(main.mHwnd, wx, wy);
    // With the window at 100, an offset of 160 and game x 320 scaled to 480, the pointer goes to
    // 100 + 160 + 480 = 740.
    int32_t x = wx + offsetX + Scaled(main.mMouseX, g_DisplayWidth, main.mWidth);
    int32_t y = wy + offsetY + Scaled(main.mMouseY, g_DisplayHeight, main.mHeight);
    video::WarpCursor(x, y);
    // These hold the desktop position just warped to, while mMouseX and mMouseY hold the same
    // point in game coordinates.
    g_PointerKnown = true;
    g_PointerX = x;
    g_PointerY = y;
}

void LayerCursor() {
    const Layer* layer = nullptr;
    // A failed lookup and a missing layer both leave the cursor as it was, and CursorCommand still
    // returns 0.
    if (!FindLayerOfEitherKind(ArgString(kLayer), layer)) return;
    if (layer == nullptr) return;
    int hotX = Given(kHotX) ? static_cast<int>(ArgInt(kHotX)) : 0;
    int hotY = Given(kHotY) ? static_cast<int>(ArgInt(kHotY)) : 0;
    const uint8_t* pixels = layer->HasPixels() ? layer->mImage.mPixels.Bytes() : nullptr;
    // The row length is the width times 4, for four-byte pixels without padding. A hot spot that
    // is not given is 0, the top left corner.
    switch (video::SetCursorImage(pixels, layer->Width(), layer->Height(), layer->Width() * 4, hotX, hotY)) {
        case video::CursorImageResult::Done: return;
        case video::CursorImageResult::NoImage: ShowMessageBox({}, Utf8ToCp932("CURSOR CreateDIBSection エラー")); return;
        case video::CursorImageResult::NoCursor: ShowMessageBox({}, Utf8ToCp932("CURSOR CreateIconIndirect エラー")); return;
    }
}

}  // namespace

int8_t CursorCommand() {
    // Nothing is applied unless the arguments were fetched. After that each argument acts on its
    // own, so a call may give just the ones it wants changed.
    if (FetchArguments(kSlot) != 0) return -1;
    WindowRecord& main = g_WindowRecords[0];
    if (Given(kMode)) ApplyMode(main, ArgInt(kMode));
    if (Given(kDelay)) g_CursorHideDelay = static_cast<uint32_t>(ArgInt(kDelay));
    // These three flags keep the low 8 bits of the argument, so 256 is stored as 0.
    if (Given(kShowOnMove)) main.mShowCursorOnMove = static_cast<uint8_t>(ArgInt(kShowOnMove));
    if (Given(kShowOnButton)) main.mShowCursorOnButton = static_cast<uint8_t>(ArgInt(kShowOnButton));
    if (Given(kShowOnWheel)) main.mShowCursorOnWheel = static_cast<uint8_t>(ArgInt(kShowOnWheel));
    if (Given(kX) || Given(kY)) MovePointer(main);
    if (Given(kShape)) video::SetCursorShape(CursorShapeOf(ArgInt(kShape)));
    // Runs after the standard shape, so when both are given the layer's picture is set last.
    if (Given(kLayer)) LayerCursor();
    return 0;
}

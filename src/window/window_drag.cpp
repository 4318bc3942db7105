/*
 * Decides whether a press should drag the window, by turning the pointer into a pixel of the
 * window's drag layer and testing its colour.
 */
#include "window/window_drag.h"

#include "window/display_fit.h"
#include "window/game_window.h"
#include "window/input/sample_input.h"
#include "window/state.h"

bool IsDragPoint(video::WindowId window, int x, int y) {
    WindowRecord* record = RecordOfWindow(window);
    if (record == nullptr || record->mDragLayer == nullptr) return false;
    const WindowLayerAccess& access = LayerAccess();
    int32_t width = 0, height = 0;
    const uint8_t* pixels = access.mPixels(record->mDragLayer);
    if (!access.mSize(record->mDragLayer, width, height) || pixels == nullptr) return false;
    int32_t gameX = x, gameY = y;
    // Only the main window shows its game screen scaled and offset, so only there is the pointer
    // mapped back to game coordinates.
    if (record->mIndex == 0) {
        int32_t offsetX = 0, offsetY = 0;
        DisplayOffset(offsetX, offsetY);
        PointerPlace place =
            MapPointerToGame(x, y, offsetX, offsetY, g_DisplayWidth, g_DisplayHeight, record->mWidth, record->mHeight);
        gameX = place.mX;
        gameY = place.mY;
    }
    int64_t layerX = 0, layerY = 0;
    access.mAbsolutePosition(record->mDragLayer, layerX, layerY);
    int64_t px = gameX - layerX, py = gameY - layerY;
    if (px < 0 || py < 0 || px >= width || py >= height) return false;
    // Four bytes a pixel, row by row: in a layer 100 wide, (5, 2) starts at byte (2 * 100 + 5) * 4
    // = 820. The fourth byte is not tested.
    const uint8_t* pixel = pixels + (py * width + px) * 4;
    return (pixel[0] | pixel[1] << 8 | pixel[2] << 16) != 0;
}

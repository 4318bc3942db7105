/*
 * Shows composed screen layers through video::Present. PresentWindow first decides whether a
 * window has anything new to show; windows other than the first get their picture unscaled at the
 * layer's own position, while window 0 goes through PresentMainWindow, which copies it, lets
 * video::Present stretch it, or scales it into g_ScreenBuffer. g_WindowPresented remembers that a
 * window was showing a picture, so that black is painted once when the picture goes.
 */
#include <algorithm>
#include <limits>

#include "config/state.h"
#include "core/state.h"
#include "display/scaling.h"
#include "display/state.h"
#include "display/window_composition.h"
#include "graphics/layers/layer.h"
#include "platform/video/video.h"
#include "window/display_fit.h"
#include "window/state.h"

namespace {

// A position on the client, for layer offsets that no client coordinate holds.
int ClientCoordinate(int32_t offset, int64_t position) {
    // Half the int range leaves room to add a size to the result. The inner clamp keeps the 64-bit
    // sum from overflowing: offset 10 with position 5000000000 becomes 10 + 1073741823, which the
    // outer clamp brings back to 1073741823.
    constexpr int64_t kLimit = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(std::clamp<int64_t>(offset + std::clamp<int64_t>(position, -kLimit, kLimit), -kLimit, kLimit));
}

// Once after the screen layer disappears: one black pixel stretched over the game screen (its
// width rounded down to a multiple of 4, plus 4).
void PaintBlack(const WindowRecord& window) {
    static constexpr uint8_t kBlack[4] = {0, 0, 0, 0};
    // Widths 800 and 803 both give 804, so the black reaches past the right edge.
    video::Present(window.mHwnd, kBlack, 1, 1, 4, {0, 0, (window.mWidth & ~3) + 4, window.mHeight});
}

enum class Presentation { Copy, Stretch, Nearest, Smooth };

Presentation MainWindowPresentation(const Layer& group) {
    if (!g_FullScreen) {
        // At the display size the picture goes as it is; scaling it 1:1 would give the same bytes.
        if (group.Width() == g_DisplayWidth && group.Height() == g_DisplayHeight) return Presentation::Copy;
        return g_SmoothScaling ? Presentation::Smooth : Presentation::Nearest;
    }
    // The Desktop kind is smooth whatever g_SmoothScaling says. For the other kinds
    // g_SmoothScaling counts only with a fit mode set; without one the stretching is left to
    // video::Present.
    if (g_FullScreenKind == video::FullScreenKind::Desktop || (g_FitMode != 0 && g_SmoothScaling))
        return Presentation::Smooth;
    return g_FitMode != 0 ? Presentation::Nearest : Presentation::Stretch;
}

void PresentMainWindow(const WindowRecord& window, const Layer& group) {
    const int32_t width = g_DisplayWidth, height = g_DisplayHeight;
    if (width <= 0 || height <= 0) return;
    int32_t x = 0, y = 0;
    DisplayOffset(x, y);
    // The stored offset leaves out the layer's own position, which only the Copy path adds.
    g_PresentOffsetX = x;
    g_PresentOffsetY = y;
    const uint8_t* pixels = group.mImage.mPixels.Bytes();
    const int32_t pitch = group.Width() * 4;
    const Presentation how = MainWindowPresentation(group);
    if (how == Presentation::Copy) {
        video::Present(window.mHwnd, pixels, group.Width(), group.Height(), pitch,
                       {ClientCoordinate(x, group.mX), ClientCoordinate(y, group.mY), group.Width(), group.Height()});
        return;
    }
    if (how == Presentation::Stretch) {
        video::Present(window.mHwnd, pixels, group.Width(), group.Height(), pitch, {x, y, width, height});
        return;
    }
    // The screen buffer follows the display size; a frame that does not fit it waits for the
    // buffer of the new size.
    if (g_ScreenBuffer.size() < static_cast<size_t>(width) * 4 * static_cast<size_t>(height)) return;
    if (how == Presentation::Smooth) ScaleSmooth(pixels, group.Width(), group.Height(), g_ScreenBuffer.data(), width, height);
    else ScaleNearest(pixels, group.Width(), group.Height(), g_ScreenBuffer.data(), width, height);
    // The scalers pack rows from the start of the buffer, so the pitch follows the display width
    // even when the buffer is larger.
    video::Present(window.mHwnd, g_ScreenBuffer.data(), width, height, width * 4, {x, y, width, height});
}

}  // namespace

void PresentMainWindowAgain() {
    const WindowRecord& window = g_WindowRecords[0];
    const Layer* group = LayerOf(window.mScreenLayer);
    // Neither mChanged nor the dirty area is tested, so an unchanged picture is shown too.
    if (!WindowShown(window) || group == nullptr || group->mVisible == 0 || !group->HasPixels()) return;
    PresentMainWindow(window, *group);
}

int PresentWindow(WindowRecord& window) {
    const auto index = static_cast<size_t>(window.mIndex);
    const Layer* group = LayerOf(window.mScreenLayer);
    if (!WindowShown(window) || group == nullptr || group->mVisible == 0) {
        // Dropping the flag keeps later frames from painting black again; a window whose handle is
        // negative loses it without painting.
        if (g_WindowPresented[index]) {
            g_WindowPresented[index] = false;
            if (window.mHwnd >= 0) PaintBlack(window);
        }
        return 0;
    }
    if (group->mChanged == 0) return 0;
    g_WindowPresented[index] = true;
    const LayerRect& shown = group->mPresentRect;
    // Equal edges still count as an area; only a right or bottom edge before its opposite means
    // nothing to show. The area decides whether to present, not how much: the whole layer is sent.
    if (g_QuitRequested || shown.mRight < shown.mLeft || shown.mBottom < shown.mTop || !group->HasPixels()) return 0;
    if (window.mIndex != 0) {
        video::Present(window.mHwnd, group->mImage.mPixels.Bytes(), group->Width(), group->Height(), group->Width() * 4,
                       {ClientCoordinate(0, group->mX), ClientCoordinate(0, group->mY), group->Width(), group->Height()});
        return 0;
    }
    PresentMainWindow(window, *group);
    return 0;
}

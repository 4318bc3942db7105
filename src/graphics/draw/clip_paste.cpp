#include "graphics/draw/clip_paste.h"

#include <algorithm>

namespace {

// One direction: the source starts `at` in a destination of `dest` pixels. Positions far
// outside either image leave nothing, so no sum below can leave the 64-bit range.
void ClipAxis(int32_t dest, int32_t source, int64_t at, int32_t& sourceStart, int32_t& destStart, int32_t& count) {
    sourceStart = destStart = count = 0;
    if (dest <= 0 || source <= 0 || at >= dest || at <= -static_cast<int64_t>(source)) return;
    const int64_t first = std::max<int64_t>(at, 0);
    const int64_t last = std::min<int64_t>(at + source, dest);
    sourceStart = static_cast<int32_t>(first - at);
    destStart = static_cast<int32_t>(first);
    count = static_cast<int32_t>(last - first);
}

}  // namespace

ClipRect ClipPaste(int32_t destWidth, int32_t destHeight, int32_t sourceWidth, int32_t sourceHeight, int64_t x,
                   int64_t y) {
    ClipRect clip;
    ClipAxis(destWidth, sourceWidth, x, clip.mSourceX, clip.mDestX, clip.mColumns);
    ClipAxis(destHeight, sourceHeight, y, clip.mSourceY, clip.mDestY, clip.mRows);
    if (clip.Empty()) clip = ClipRect{};
    return clip;
}

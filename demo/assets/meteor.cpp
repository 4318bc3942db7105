/*
 * Paints the streak for one frame by turning the frame number into a tail and a head position on a
 * fixed line, then layering a thin core, a wide soft trail and a glow at the head. The result
 * depends on the frame number alone.
 */
#include "meteor.h"

#include <algorithm>

#include "scenery.h"
#include "shapes.h"

namespace {

constexpr Point kStart{226, 12};
constexpr Point kEnd{44, 104};
constexpr int kMovingFrames = 10;
constexpr Rgba kHead = Hex(0xFFF4E0);
constexpr Rgba kTail = Hex(0xBFD9FF);

Point Along(float t) { return {kStart.mX + (kEnd.mX - kStart.mX) * t, kStart.mY + (kEnd.mY - kStart.mY) * t}; }

}  // namespace

Canvas PaintMeteor(int frame) {
    Canvas canvas = MakeCanvas(kMeteorWidth, kMeteorHeight, WithAlpha(kTail, 0.0f));
    const float head = std::min(1.0f, static_cast<float>(frame) / (kMovingFrames - 1));
    // The length grows over frames 0 to 3 up to 0.45 of the path. Until frame 4 the tail is held
    // at the start; at frame 5 the head is at 0.56 and the tail at 0.11.
    const float tail = std::max(0.0f, head - 0.45f * std::min(1.0f, static_cast<float>(frame + 1) / 4.0f));
    // Frames 10 and 11 get 0.6 and 0.2; a third fading frame would go below zero.
    const float fade = frame < kMovingFrames ? 1.0f : 1.0f - 0.4f * static_cast<float>(frame - kMovingFrames + 1);
    const Point a = Along(tail), b = Along(head);
    Fill(canvas, Capsule(a, b, 1.4f), Linear(a, WithAlpha(kTail, 0.0f), b, WithAlpha(kHead, 0.95f * fade)));
    Fill(canvas, Capsule(a, b, 4.0f), Linear(a, WithAlpha(kTail, 0.0f), b, WithAlpha(kTail, 0.25f * fade)), 3.0f);
    PaintGlow(canvas, b.mX, b.mY, 9.0f, WithAlpha(kHead, 0.7f * fade));
    return canvas;
}

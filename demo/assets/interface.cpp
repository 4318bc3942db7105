/*
 * Paints the interface pictures, each on a new canvas that is returned to the caller. Most are a
 * rounded box passed through PaintFrame, which lays down the fill, the bright line and the rim,
 * with sparkles or bars added on top. ButtonState selects colours and, for buttons, choices and
 * slots, a shift of two pixels when pressed. PaintChoice builds on PaintButton, so a change to the
 * button shows in the choices too.
 */
#include "interface.h"

#include "backgrounds.h"
#include "palette.h"
#include "scenery.h"
#include "shapes.h"

using namespace palette;

namespace {

Canvas Transparent(int width, int height) { return MakeCanvas(width, height, WithAlpha(kBlack, 0.0f)); }

// A rounded frame: the body, a thin bright line just inside its edge and a dark rim.
void PaintFrame(Canvas& canvas, const Shape& body, const Paint& fill, Rgba line, float lineInset) {
    Fill(canvas, body, fill);
    Shape inner = body;
    // Distances are negative inside a shape, so adding lineInset moves the zero edge inwards: with
    // an inset of 6, a point 6 units inside the body now lies on the edge. The lambda keeps its
    // own copy of the distance function and does not depend on body.
    inner.mDistance = [d = body.mDistance, lineInset](float x, float y) { return d(x, y) + lineInset; };
    Fill(canvas, Outline(inner, 1.5f), Solid(line));
    // Drawn last so that the rim stays on top of the fill at the very edge.
    Fill(canvas, Outline(body, 1.5f), Solid(WithAlpha(kInk, 0.8f)));
}

}  // namespace

Canvas PaintMessageWindow() {
    Canvas canvas = Transparent(920, 156);
    Shape body = Box(2, 2, 918, 154, 18);
    PaintFrame(canvas, body, Linear({0, 0}, WithAlpha(kIndigo, 0.88f), {0, 156}, WithAlpha(kViolet, 0.9f)),
               WithAlpha(kCream, 0.55f), 6);
    Fill(canvas, Box(24, 9, 896, 11, 1), Solid(WithAlpha(kRose, 0.45f)));
    PaintSparkle(canvas, 900, 20, 7, WithAlpha(kGold, 0.9f));
    PaintSparkle(canvas, 20, 138, 5, WithAlpha(kRose, 0.9f));
    return canvas;
}

Canvas PaintNamePlate() {
    Canvas canvas = Transparent(220, 42);
    // The plate is 38 pixels high, so a radius of 19 makes its ends half circles.
    PaintFrame(canvas, Box(2, 2, 218, 40, 19), Linear({0, 0}, kRose, {220, 42}, kDeepRose), WithAlpha(kCream, 0.7f), 4);
    return canvas;
}

Canvas PaintClickMarker() {
    Canvas canvas = Transparent(28, 28);
    // The glow's radius of 14 just reaches the sides of the 28-pixel canvas.
    PaintGlow(canvas, 14, 14, 14, WithAlpha(kRose, 0.6f));
    Shape arrow = Polygon({{6, 9}, {22, 9}, {14, 21}});
    Fill(canvas, arrow, Linear({0, 9}, kCream, {0, 21}, kGold));
    Fill(canvas, Outline(arrow, 1.2f), Solid(WithAlpha(kDeepRose, 0.9f)));
    return canvas;
}

Canvas PaintButton(int width, int height, ButtonState state) {
    Canvas canvas = Transparent(width, height);
    float w = static_cast<float>(width), h = static_cast<float>(height);
    // Half the height of the body, which gives round ends: a 64-pixel button has a body of 58 and
    // a radius of 29.
    float radius = h / 2 - 3;
    // The 3-pixel margin leaves room for this: a pressed body ends one pixel above the bottom of
    // the canvas.
    float drop = state == ButtonState::kPressed ? 2.0f : 0.0f;
    Shape body = Box(3, 3 + drop, w - 3, h - 3 + drop, radius);
    switch (state) {
        case ButtonState::kNormal:
            PaintFrame(canvas, body, Linear({0, 0}, WithAlpha(kViolet, 0.82f), {0, h}, WithAlpha(kIndigo, 0.86f)),
                       WithAlpha(kCream, 0.45f), 4);
            break;
        case ButtonState::kHover:
            // The halo fills the margin around the body and has to come before the frame, which is
            // painted over it.
            Fill(canvas, Box(0, 0, w, h, radius + 3), Solid(WithAlpha(kRose, 0.35f)), 4);
            PaintFrame(canvas, body, Linear({0, 0}, kRose, {0, h}, kDeepRose), WithAlpha(kCream, 0.8f), 4);
            PaintSparkle(canvas, 22, h / 2, 6, WithAlpha(kCream, 0.95f));
            break;
        case ButtonState::kPressed:
            PaintFrame(canvas, body, Linear({0, 0}, kDeepRose, {0, h}, Hex(0x7A3552)), WithAlpha(kGold, 0.8f), 4);
            PaintSparkle(canvas, 22, h / 2 + drop, 6, WithAlpha(kGold, 0.95f));
            break;
        case ButtonState::kDisabled:
            PaintFrame(canvas, body, Solid(WithAlpha(kDusk, 0.5f)), WithAlpha(kMauve, 0.4f), 4);
            break;
    }
    return canvas;
}

Canvas PaintChoice(ButtonState state) {
    Canvas canvas = PaintButton(560, 60, state);
    // Sits where PaintButton puts its own star for hover and pressed, and is one unit larger, so
    // it goes over that one. For normal and disabled it is the only star. It moves down with the
    // pressed body.
    PaintSparkle(canvas, 22, 30 + (state == ButtonState::kPressed ? 2.0f : 0.0f), 7,
                 WithAlpha(state == ButtonState::kNormal ? kRose : kGold, 0.95f));
    return canvas;
}

Canvas PaintMenuPanel() {
    // Starts from a dark tint instead of a clear canvas, so the whole screen around the panel is
    // dimmed. The panel leaves 80 pixels free at each side and 30 above and below.
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight, WithAlpha(kNight, 0.72f));
    Shape panel = Box(80, 30, 880, 510, 22);
    PaintFrame(canvas, panel, Linear({0, 30}, WithAlpha(kViolet, 0.96f), {0, 510}, WithAlpha(kIndigo, 0.97f)),
               WithAlpha(kCream, 0.5f), 7);
    Fill(canvas, Box(110, 96, 850, 98), Solid(WithAlpha(kRose, 0.6f)));
    PaintSparkle(canvas, 858, 54, 8, WithAlpha(kGold, 0.9f));
    PaintSparkle(canvas, 102, 488, 6, WithAlpha(kRose, 0.9f));
    return canvas;
}

Canvas PaintSlotFrame(ButtonState state) {
    Canvas canvas = Transparent(700, 100);
    float drop = state == ButtonState::kPressed ? 2.0f : 0.0f;
    Shape body = Box(3, 3 + drop, 697, 97 + drop, 14);
    // This fill stays for hover and pressed; the two tests below replace it for the other states.
    // Pressed then differs from hover by its gold line and the shift.
    Paint fill = Linear({0, 0}, WithAlpha(kRose, 0.85f), {700, 100}, WithAlpha(kDeepRose, 0.9f));
    if (state == ButtonState::kNormal)
        fill = Linear({0, 0}, WithAlpha(kDusk, 0.7f), {0, 100}, WithAlpha(kViolet, 0.8f));
    if (state == ButtonState::kDisabled) fill = Solid(WithAlpha(kIndigo, 0.55f));
    PaintFrame(canvas, body, fill, WithAlpha(state == ButtonState::kPressed ? kGold : kCream, 0.6f), 5);
    // A little picture frame at the left for the slot number.
    Fill(canvas, Box(18, 18 + drop, 82, 82 + drop, 10), Solid(WithAlpha(kNight, 0.55f)));
    // Repeats the box above, drop included, so that the line moves with the little frame when the
    // slot is pressed.
    Fill(canvas, Outline(Box(18, 18 + drop, 82, 82 + drop, 10), 1.5f), Solid(WithAlpha(kCream, 0.5f)));
    return canvas;
}

Canvas PaintTab(ButtonState state) {
    Canvas canvas = Transparent(170, 44);
    Shape body = Box(3, 3, 167, 41, 12);
    switch (state) {
        case ButtonState::kNormal:
            PaintFrame(canvas, body, Solid(WithAlpha(kDusk, 0.6f)), WithAlpha(kCream, 0.35f), 4);
            break;
        case ButtonState::kHover:
            PaintFrame(canvas, body, Linear({0, 0}, WithAlpha(kRose, 0.7f), {0, 44}, WithAlpha(kDeepRose, 0.7f)),
                       WithAlpha(kCream, 0.7f), 4);
            break;
        case ButtonState::kPressed:
            PaintFrame(canvas, body, Solid(kDeepRose), WithAlpha(kGold, 0.8f), 4);
            break;
        case ButtonState::kDisabled:
            PaintFrame(canvas, body, Linear({0, 0}, kRose, {0, 44}, kDeepRose), WithAlpha(kCream, 0.8f), 4);
            // A gold bar 50 pixels wide, centred on the tab's middle at x 85, marks the page on
            // show.
            Fill(canvas, Box(60, 37, 110, 40, 1.5f), Solid(kGold));
            break;
    }
    return canvas;
}

Canvas PaintClear(int width, int height) { return Transparent(width, height); }

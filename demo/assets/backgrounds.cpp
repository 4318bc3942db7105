/*
 * Paints the demo's full-screen backdrops from gradients and simple shapes, without image files. A
 * scene function creates a screen-sized canvas, paints it from the farthest layer to the nearest
 * and returns it; later fills cover earlier ones, so the order of the calls is part of the
 * picture. The helpers in the unnamed namespace add one object to a canvas they are given.
 * Scattered details such as stars, books and town lights draw from generators with fixed seeds, so
 * adding or removing a draw shifts what follows from the same generator. This code keeps no state
 * between calls.
 */
#include "backgrounds.h"

#include <cmath>

#include "palette.h"
#include "random_numbers.h"
#include "scenery.h"
#include "shapes.h"

using namespace palette;

namespace {

// The screen size as floats, because shape coordinates are fractional; y grows downwards.
constexpr float kW = static_cast<float>(kScreenWidth);
constexpr float kH = static_cast<float>(kScreenHeight);

// Cuts an offset, slightly smaller circle out of a full one, which leaves the lit side at the
// lower left. For radius 46 at (780, 110) the cutter has radius 41.4 at (800.7, 98.5).
void PaintCrescent(Canvas& canvas, float cx, float cy, float radius) {
    // The glows go down before the moon, the wide faint one first, and so also show through the
    // part cut away.
    PaintGlow(canvas, cx, cy, radius * 3.2f, WithAlpha(kGold, 0.18f));
    PaintGlow(canvas, cx, cy, radius * 1.8f, WithAlpha(kCream, 0.25f));
    Shape moon = Subtract(Circle(cx, cy, radius), Circle(cx + radius * 0.45f, cy - radius * 0.25f, radius * 0.9f));
    Fill(canvas, moon, Linear({cx - radius, cy}, kCream, {cx + radius, cy + radius}, kGold));
}

void PaintCloud(Canvas& canvas, float cx, float cy, float scale, Rgba color) {
    // The three ellipses are joined before filling. Filled one by one, the translucent colour
    // would look denser where they overlap.
    Shape cloud = Ellipse(cx, cy, 70 * scale, 16 * scale);
    cloud = Union(cloud, Ellipse(cx - 30 * scale, cy - 8 * scale, 34 * scale, 16 * scale));
    cloud = Union(cloud, Ellipse(cx + 22 * scale, cy - 12 * scale, 40 * scale, 20 * scale));
    // The peach top borrows the alpha of the given colour, so the caller controls the whole
    // cloud's opacity with one value.
    Fill(canvas, cloud, Linear({cx, cy - 30 * scale}, WithAlpha(kPeach, color.mA), {cx, cy + 16 * scale}, color), 3.0f);
}

// Fills a case with rows of random books. It advances the caller's generator, so two cases painted
// from one generator differ.
void PaintShelf(Canvas& canvas, Random& random, float left, float right, float top, float bottom) {
    const Rgba spines[] = {kRose, kDeepRose, kTeal, kDeepTeal, kCream, kMauve, kNavy, kGold, kPeach, kDusk};
    Fill(canvas, Box(left, top, right, bottom), Solid(kDarkWood));
    // Rows repeat every 92 pixels: 84 of opening and 8 of board. From top 30 to bottom 430 they
    // start at 42, 134, 226 and 318; 410 fails the test.
    for (float shelf = top + 12; shelf + 80 < bottom; shelf += 92) {
        float x = left + 12;
        float floor = shelf + 84;
        Fill(canvas, Box(left + 8, shelf, right - 8, floor), Solid(Hex(0x2A1B25)));
        // Stopping 30 short of the right side leaves room for the widest book: 22 more pixels end
        // at right - 8, the edge of the opening.
        while (x < right - 30) {
            float width = NextRange(random, 10, 22);
            float height = NextRange(random, 52, 76);
            // Both tens must match the length of spines; the remainder keeps the index in range
            // even if the scaled draw reached 10.
            Rgba color = spines[static_cast<int>(NextFloat(random) * 10) % 10];
            color = Mix(color, kInk, NextRange(random, 0.1f, 0.4f));
            Fill(canvas, Box(x, floor - height, x + width - 1.5f, floor, 1.5f), Solid(color));
            Fill(canvas, Box(x + 2, floor - height + 8, x + width - 3.5f, floor - height + 11),
                 Solid(WithAlpha(kGold, 0.55f)));
            // About one book in eight is followed by a wide gap. The gap's size is drawn only in
            // that case, so the number of draws per book varies.
            x += width + (NextFloat(random) < 0.12f ? NextRange(random, 8, 20) : 0.5f);
        }
        Fill(canvas, Box(left + 4, floor, right - 4, floor + 8), Linear({0, floor}, kWood, {0, floor + 8}, kDarkWood));
    }
}

// top and base are y positions, with top the smaller. The wide glow lies under the bright strip
// and the small one over it.
void PaintLamp(Canvas& canvas, float x, float top, float base) {
    Fill(canvas, Box(x - 3, top, x + 3, base), Solid(Hex(0x161326)));
    Fill(canvas, Box(x - 26, top - 6, x + 26, top + 2, 3), Solid(Hex(0x161326)));
    PaintGlow(canvas, x, top + 8, 120, WithAlpha(kGold, 0.22f));
    Fill(canvas, Box(x - 20, top + 2, x + 20, top + 6, 2), Solid(kCream));
    PaintGlow(canvas, x, top + 4, 36, WithAlpha(kCream, 0.6f));
}

}  // namespace

Canvas PaintTitleBackground() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight, kNight);
    PaintSky(canvas, 0, kScreenHeight,
             {{0.0f, Hex(0x0F0D26)}, {0.45f, kViolet}, {0.75f, kDusk}, {0.9f, kMauve}, {1.0f, kRose}});
    Random random{20240601};
    PaintStars(canvas, random, 420, 0, 0, kW, kH * 0.8f);
    PaintCrescent(canvas, 780, 110, 46);
    // A shooting star crossing the upper left.
    for (int i = 0; i < 120; ++i) {
        // The dots are about 1.5 pixels apart and overlap into a streak. Radius and opacity grow
        // with t, so the tail is thin and the head, near (290, 120), is bright.
        float t = static_cast<float>(i) / 120.0f;
        Fill(canvas, Circle(120 + 170 * t, 60 + 60 * t, 0.4f + 1.4f * t), Solid(WithAlpha(kCream, 0.04f + 0.2f * t)));
    }
    // Sits on the head of the streak; move both together.
    PaintSparkle(canvas, 292, 120, 9, WithAlpha(kCream, 0.95f));
    // Three ranges from far to near, each lower and darker than the one before. In another order
    // the far ones would cover the near ones.
    PaintHills(canvas, 420, 26, 900, 0.4f, Hex(0x3A2F5C), Hex(0x2A2248));
    PaintHills(canvas, 458, 22, 640, 2.1f, Hex(0x2B2349), Hex(0x1E1838));
    PaintHills(canvas, 500, 18, 520, 4.0f, Hex(0x1C1733), Hex(0x120F24));
    // Far windows of a town at the foot of the hills.
    Random lights{77};
    for (int i = 0; i < 60; ++i) {
        float x = NextRange(lights, 40, 920);
        float y = NextRange(lights, 470, 520);
        Fill(canvas, Circle(x, y, NextRange(lights, 0.8f, 1.8f)), Solid(WithAlpha(kGold, NextRange(lights, 0.4f, 0.9f))));
    }
    return canvas;
}

Canvas PaintRooftop() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight, kDusk);
    // The sky ends at 360; the town and the roof, which starts at 368, cover what lies below.
    PaintSky(canvas, 0, 360,
             {{0.0f, Hex(0x3A2C63)}, {0.35f, Hex(0x7A4C7E)}, {0.62f, kRose}, {0.85f, kPeach}, {1.0f, kGold}});
    // Both glows and the disc share the centre (600, 240), so moving the sun means changing all
    // three.
    PaintGlow(canvas, 600, 240, 260, WithAlpha(kGold, 0.35f));
    PaintGlow(canvas, 600, 240, 90, WithAlpha(kCream, 0.5f));
    Fill(canvas, Circle(600, 240, 44), Radial({600, 240}, 44, kCream, kGold));
    PaintCloud(canvas, 220, 120, 1.3f, WithAlpha(kRose, 0.55f));
    PaintCloud(canvas, 520, 70, 0.9f, WithAlpha(kMauve, 0.5f));
    PaintCloud(canvas, 820, 200, 1.1f, WithAlpha(kDeepRose, 0.45f));
    Random far{11};
    // The far town comes first and is lighter; the darker near one is painted over it.
    PaintTown(canvas, far, 352, 30, 90, Hex(0x6A4A78), kGold, 0.12f);
    Random near{12};
    PaintTown(canvas, near, 372, 40, 150, Hex(0x4A3560), kGold, 0.2f);
    // The roof itself: concrete with the last light on it.
    Fill(canvas, Box(-2, 368, kW + 2, kH + 2), Linear({0, 368}, Hex(0x8A6A86), {0, kH}, Hex(0x3A2E50)));
    for (float y = 400; y < kH; y += 46) Fill(canvas, Box(-2, y, kW + 2, y + 2), Solid(WithAlpha(kInk, 0.25f)));
    // Seams between the slabs: each runs 180 pixels to the left on its way down and widens from 2
    // to 4 pixels towards the viewer.
    for (float x = -40; x < kW; x += 150)
        Fill(canvas, Polygon({{x + 120, 368}, {x + 122, 368}, {x - 60, kH}, {x - 64, kH}}), Solid(WithAlpha(kInk, 0.2f)));
    // Railing along the edge of the roof.
    Rgba rail = Hex(0x2A2240);
    Fill(canvas, Box(-2, 300, kW + 2, 306, 2), Solid(rail));
    Fill(canvas, Box(-2, 336, kW + 2, 340, 2), Solid(rail));
    // The posts end at 372, four pixels below the roof's edge at 368, so that they stand on the
    // roof.
    for (float x = 10; x < kW; x += 48) Fill(canvas, Box(x, 300, x + 4, 372), Solid(rail));
    // A strip of light directly on top of the upper bar, which starts at 300.
    Fill(canvas, Box(-2, 296, kW + 2, 300, 2), Solid(WithAlpha(kGold, 0.45f)));
    // A stairwell hut on the right.
    Fill(canvas, Box(760, 210, 980, 380), Linear({760, 0}, Hex(0x5C4670), {980, 0}, Hex(0x3E3056)));
    Fill(canvas, Box(750, 200, 980, 214, 3), Solid(Hex(0x2E2445)));
    Fill(canvas, Box(800, 260, 870, 380, 3), Solid(Hex(0x2A2140)));
    Fill(canvas, Box(852, 318, 858, 324, 3), Solid(kGold));
    // The lit edge is the left one because the sun stands to the left of the hut, at x 600.
    Fill(canvas, Box(760, 210, 764, 380), Solid(WithAlpha(kGold, 0.5f)));
    return canvas;
}

Canvas PaintLibrary() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight, kDusk);
    PaintSky(canvas, 0, 440, {{0.0f, Hex(0x3E2A48)}, {1.0f, Hex(0x5A3E5C)}});
    // The window and the evening outside.
    float wl = 610, wt = 50, wr = 900, wb = 330;
    Fill(canvas, Box(wl - 14, wt - 14, wr + 14, wb + 20, 4), Solid(kDarkWood));
    // The evening sky is two gradients that meet in rose at y 190. The upper one reaches one pixel
    // further, so no seam shows between them.
    float middle = (wt + wb) / 2;
    Fill(canvas, Box(wl, wt, wr, middle + 1), Linear({0, wt}, kDusk, {0, middle}, kRose));
    Fill(canvas, Box(wl, middle, wr, wb), Linear({0, middle}, kRose, {0, wb}, kPeach));
    PaintGlow(canvas, wl + 200, wb - 20, 90, WithAlpha(kGold, 0.5f));
    Random town{5};
    for (float x = wl; x < wr; x += 28) {
        float h = NextRange(town, 20, 70);
        Fill(canvas, Box(x, wb - h, x + 24, wb), Solid(Hex(0x6A4A78)));
    }
    // The bars follow the houses so that they cross in front of the town.
    Fill(canvas, Box(wl + 140, wt, wl + 150, wb), Solid(kDarkWood));
    Fill(canvas, Box(wl, wt + 130, wr, wt + 140), Solid(kDarkWood));
    Fill(canvas, Box(wl - 24, wb + 8, wr + 24, wb + 24, 3), Solid(kWood));
    // Light falling from the window across the room.
    Fill(canvas, Polygon({{wl, wb}, {wr, wb}, {720, kH}, {300, kH}}), Linear({0, wb}, WithAlpha(kGold, 0.28f), {0, kH},
                                                                             WithAlpha(kGold, 0.0f)));
    // Both cases share this generator: the second continues where the first stopped and so holds
    // other books.
    Random books{1987};
    PaintShelf(canvas, books, 20, 290, 30, 430);
    PaintShelf(canvas, books, 300, 570, 30, 430);
    // Floor and a reading table in front.
    Fill(canvas, Box(-2, 430, kW + 2, kH + 2), Linear({0, 430}, kWood, {0, kH}, Hex(0x3A2630)));
    // The boards fan out from x 310: the seam for x = 250 runs straight down, those beside it lean
    // away. Starting 200 pixels outside the picture fills the corners as well.
    for (float x = -200; x < kW + 200; x += 90)
        Fill(canvas, Polygon({{x + 60, 430}, {x + 62, 430}, {x * 1.4f - 40, kH}, {x * 1.4f - 44, kH}}),
             Solid(WithAlpha(kInk, 0.25f)));
    Fill(canvas, Polygon({{120, 470}, {840, 470}, {920, kH + 2}, {40, kH + 2}}), Linear({0, 470}, Hex(0x7A5050),
                                                                                     {0, kH}, Hex(0x5A3A3A)));
    // Light along the table's far edge, laid across the line at 470 where its top begins.
    Fill(canvas, Box(120, 466, 840, 472, 2), Solid(WithAlpha(kGold, 0.5f)));
    // A reading lamp with its warm circle.
    PaintGlow(canvas, 760, 430, 150, WithAlpha(kGold, 0.3f));
    // The stand ends at 470, on the table's far edge; the shade painted next hides its upper end.
    Fill(canvas, Box(756, 440, 764, 470), Solid(kDarkWood));
    Fill(canvas, Polygon({{730, 445}, {790, 445}, {775, 410}, {745, 410}}), Linear({0, 410}, kTeal, {0, 445}, kDeepTeal));
    Fill(canvas, Box(736, 443, 784, 447, 2), Solid(WithAlpha(kCream, 0.9f)));
    // Dust in the light.
    Random dust{42};
    // Painted last, so the specks float in front of the room and the table.
    for (int i = 0; i < 70; ++i)
        Fill(canvas, Circle(NextRange(dust, 330, 820), NextRange(dust, 340, 530), NextRange(dust, 0.6f, 1.6f)),
             Solid(WithAlpha(kCream, NextRange(dust, 0.2f, 0.6f))));
    return canvas;
}

Canvas PaintStation() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight, kNight);
    PaintSky(canvas, 0, 330, {{0.0f, Hex(0x0D0B20)}, {0.7f, kViolet}, {1.0f, kDusk}});
    Random random{909};
    PaintStars(canvas, random, 160, 0, 0, kW, 260);
    Random town{303};
    PaintTown(canvas, town, 330, 20, 80, Hex(0x241E40), kGold, 0.3f);
    // City lights out of focus behind the tracks.
    Random bokeh{44};
    for (int i = 0; i < 40; ++i) {
        // Half the lights are gold, a quarter rose and a quarter teal. The second draw happens
        // only when the first is not gold.
        Rgba c = NextFloat(bokeh) < 0.5f ? kGold : (NextFloat(bokeh) < 0.5f ? kRose : kTeal);
        PaintGlow(canvas, NextRange(bokeh, 0, kW), NextRange(bokeh, 300, 345), NextRange(bokeh, 6, 16),
                  WithAlpha(c, NextRange(bokeh, 0.3f, 0.7f)));
    }
    // Tracks in the gravel bed on the left.
    Fill(canvas, Polygon({{-2, 330}, {kW + 2, 330}, {kW + 2, 360}, {-2, 420}}), Solid(Hex(0x1A1630)));
    // The two rails are 28 pixels apart at the left and 10 at the right, which makes the track
    // recede.
    Fill(canvas, Capsule({-2, 368}, {kW + 2, 336}, 1.5f), Solid(WithAlpha(kCream, 0.5f)));
    Fill(canvas, Capsule({-2, 396}, {kW + 2, 346}, 1.8f), Solid(WithAlpha(kCream, 0.55f)));
    // The platform.
    Fill(canvas, Polygon({{-2, 430}, {kW + 2, 360}, {kW + 2, kH + 2}, {-2, kH + 2}}),
         Linear({0, 360}, Hex(0x4A4064), {0, kH}, Hex(0x2A2442)));
    // The edge strip covers the platform's upper boundary and narrows from 14 to 10 pixels with
    // the distance.
    Fill(canvas, Polygon({{-2, 428}, {kW + 2, 358}, {kW + 2, 368}, {-2, 442}}), Solid(Hex(0xD9B45A)));
    for (float x = 0; x < kW; x += 24) {
        // Follows the platform's slanted edge from 430 at the left to 360 at the right; halfway
        // across, y is 395.
        float y = 430 - (x / kW) * 70;
        Fill(canvas, Circle(x + 12, y + 5, 1.5f), Solid(WithAlpha(kInk, 0.35f)));
    }
    // The roof over the platform with its light strips.
    Fill(canvas, Polygon({{-2, -2}, {kW + 2, -2}, {kW + 2, 40}, {-2, 80}}), Solid(Hex(0x161326)));
    for (float x = 60; x < kW; x += 220) {
        // The same method for the roof's lower edge, which rises from 80 to 40, so the strips stay
        // just above it.
        float y = 80 - (x / kW) * 40;
        Fill(canvas, Box(x, y - 10, x + 120, y - 4, 3), Solid(kCream));
        PaintGlow(canvas, x + 60, y, 110, WithAlpha(kCream, 0.12f));
    }
    // The left lamp is the nearer one: its post is 270 pixels long and stands lower, against 220
    // for the right one.
    PaintLamp(canvas, 160, 180, 450);
    PaintLamp(canvas, 880, 160, 380);
    // A sign board: the line's colour, a train and the way to the trains.
    Fill(canvas, Box(360, 120, 600, 180, 6), Solid(Hex(0x161326)));
    // Inset by 6 pixels, which leaves the dark board visible as a frame.
    Fill(canvas, Box(366, 126, 594, 174, 4), Solid(kCream));
    Fill(canvas, Box(366, 162, 594, 168), Solid(kTeal));
    Fill(canvas, Box(470, 180, 476, 240), Solid(Hex(0x161326)));
    Fill(canvas, Box(484, 180, 490, 240), Solid(Hex(0x161326)));
    Fill(canvas, Box(376, 131, 406, 158, 5), Solid(kDeepTeal));
    Fill(canvas, Box(381, 135, 401, 151, 4), Solid(kCream));
    Fill(canvas, Box(383, 138, 399, 144, 1.5f), Solid(kDeepTeal));
    Fill(canvas, Circle(386, 148, 1.6f), Solid(kDeepTeal));
    Fill(canvas, Circle(396, 148, 1.6f), Solid(kDeepTeal));
    Fill(canvas, Capsule({384, 152}, {380, 156}, 1.2f), Solid(kCream));
    Fill(canvas, Capsule({398, 152}, {402, 156}, 1.2f), Solid(kCream));
    for (float x : {520.0f, 548.0f}) {
        // The shaft runs 4 pixels into the arrowhead, which starts at x + 14, so its round end is
        // hidden.
        Fill(canvas, Capsule({x, 144}, {x + 18, 144}, 2.5f), Solid(kNavy));
        Fill(canvas, Polygon({{x + 14, 134}, {x + 26, 144}, {x + 14, 154}}), Solid(kNavy));
    }
    Fill(canvas, Box(420, 136, 428, 152, 2), Solid(kRose));
    Fill(canvas, Box(434, 136, 442, 152, 2), Solid(kRose));
    Fill(canvas, Box(448, 136, 456, 152, 2), Solid(kRose));
    // A bench on the platform.
    Fill(canvas, Box(540, 444, 760, 456, 3), Solid(Hex(0x5C4670)));
    Fill(canvas, Box(540, 416, 760, 428, 3), Solid(Hex(0x5C4670)));
    Fill(canvas, Box(560, 456, 568, 490), Solid(Hex(0x1A1630)));
    Fill(canvas, Box(732, 456, 740, 490), Solid(Hex(0x1A1630)));
    // The two supports fill the 16 pixels between the back, ending at 428, and the seat, starting
    // at 444.
    Fill(canvas, Box(548, 428, 552, 444), Solid(Hex(0x1A1630)));
    Fill(canvas, Box(748, 428, 752, 444), Solid(Hex(0x1A1630)));
    return canvas;
}

Canvas PaintHill() {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight, kNight);
    PaintSky(canvas, 0, kScreenHeight,
             {{0.0f, Hex(0x0B0A1E)}, {0.5f, Hex(0x1E1A44)}, {0.8f, Hex(0x2D4C66)}, {1.0f, kTeal}});
    // The Milky Way: a soft diagonal band full of faint stars.
    for (int i = 0; i < 18; ++i) {
        // Dividing by 17 for 18 glows makes t end at exactly 1. The centres, from (-40, 380) to
        // (1000, 20), lie about 65 pixels apart, so glows of radius 110 merge into a band.
        float t = static_cast<float>(i) / 17.0f;
        PaintGlow(canvas, -40 + t * 1040, 380 - t * 360, 110, WithAlpha(Hex(0x9C8CD0), 0.08f));
    }
    Random band{31337};
    for (int i = 0; i < 900; ++i) {
        float t = NextFloat(band);
        // Three draws summed gather around 1.5, so most stars lie near the band's middle. The
        // offset stays within 180 pixels either way, and three draws of 0.5 give 0.
        float spread = (NextFloat(band) + NextFloat(band) + NextFloat(band) - 1.5f) * 120;
        // Shifting x by a third of the spread moves a star roughly at right angles to the band,
        // which uses the same line as the glows.
        float x = -40 + t * 1040 + spread * 0.33f;
        float y = 380 - t * 360 + spread;
        Fill(canvas, Circle(x, y, NextRange(band, 0.4f, 1.0f)), Solid(WithAlpha(kCream, NextRange(band, 0.2f, 0.7f))));
    }
    Random random{4711};
    PaintStars(canvas, random, 300, 0, 0, kW, 420);
    // A lone tree on the crest.
    Rgba tree = Hex(0x0C121C);
    // The trunk reaches down to 500, and the hill painted afterwards hides its foot, so the tree
    // must stay before PaintHills.
    Fill(canvas, Polygon({{698, 500}, {714, 500}, {716, 380}, {704, 370}}), Solid(tree));
    Fill(canvas, Capsule({708, 400}, {676, 372}, 3), Solid(tree));
    Fill(canvas, Capsule({710, 392}, {740, 366}, 3), Solid(tree));
    // Centre x, centre y and radius of the crown's circles; they share one opaque colour, so the
    // overlaps do not show.
    const float blobs[][3] = {{708, 350, 34}, {676, 366, 24}, {742, 360, 26}, {690, 330, 22}, {728, 332, 24}};
    for (const auto& b : blobs) Fill(canvas, Circle(b[0], b[1], b[2]), Solid(tree));
    PaintHills(canvas, 470, 34, 1400, 1.0f, Hex(0x1B2A3A), Hex(0x0E1620));
    // The town far below, at the foot of the hill.
    Random lights{2};
    for (int i = 0; i < 90; ++i)
        Fill(canvas, Circle(NextRange(lights, 0, kW), NextRange(lights, 505, 540), NextRange(lights, 0.7f, 1.6f)),
             Solid(WithAlpha(kGold, NextRange(lights, 0.3f, 0.9f))));
    return canvas;
}

// The fill colour is the whole picture; nothing is painted on it.
Canvas PaintBlack() { return MakeCanvas(kScreenWidth, kScreenHeight, kBlack); }

/*
 * Draws one character in one expression by stacking filled shapes on a transparent canvas, from
 * back to front. PaintCharacter sets the order: back hair, uniform, face, blush, brows and eyes,
 * mouth, front hair. Later layers hide parts of earlier ones, so moving a call changes the
 * picture. Shapes are given in design units, which the canvas scale of 0.85 turns into pixels. The
 * uniform takes a detour through a canvas of its own and is blended in pixel by pixel. Person
 * picks colours, hair and clothes, while Expression picks brows, eyes, mouth and the strength of
 * the blush.
 */
#include "characters.h"

#include "palette.h"
#include "shapes.h"

using namespace palette;

namespace {

// Colours and eye size that differ between the two; differing outlines are chosen by Person inside
// the painting functions.
struct Look {
    Rgba mHair;
    Rgba mHairShade;
    Rgba mHairLight;
    Rgba mIris;
    Rgba mIrisLight;
    // Vertical radius of the white of the eye in design units, before any widening.
    float mEyeHeight;
};

// The middle of the 400-unit grid. The eyes sit 34 units to each side of it, and an x below it
// counts as the left side of the picture.
constexpr float kCentre = 200.0f;
constexpr float kEyeY = 200.0f;
constexpr float kEyeLeft = 166.0f;
constexpr float kEyeRight = 234.0f;
constexpr float kPaintScale = 0.85f;
// Counted in output pixels, unlike the other measures here: at the 0.85 scale it is about 14
// design units.
constexpr int kBodyLift = 12;  // pixels

// Whoever is not Mina gets Sota's look, so a third Person would need a branch here and in the
// other functions that test for Mina.
Look LookOf(Person person) {
    if (person == Person::kMina) return {Hex(0x5A3160), Hex(0x3A1E42), Hex(0x9A6A9E), Hex(0x8E3F7E), kRose, 15.0f};
    return {Hex(0x24344E), Hex(0x161F33), Hex(0x4E6A8E), kDeepTeal, kTeal, 13.0f};
}

// The skull spans y 84 to 256 and the jaw brings the chin down to 268; the smooth union rounds off
// the corners where the two meet.
Shape HeadShape() {
    Shape skull = Ellipse(kCentre, 170, 80, 86);
    Shape jaw = Polygon({{128, 196}, {272, 196}, {236, 252}, {200, 268}, {164, 252}});
    return SmoothUnion(skull, jaw, 14);
}

// The trunk runs to y 600, which is pixel row 510. That is past the 488 rows of the body canvas,
// so its bottom edge and ink line stay out of the picture.
Shape BodyShape() {
    Shape trunk = Polygon({{64, 600}, {72, 392}, {150, 322}, {250, 322}, {328, 392}, {336, 600}});
    Shape shoulders = Union(Circle(118, 380, 52), Circle(282, 380, 52));
    return SmoothUnion(trunk, shoulders, 24);
}

// The face below the fringe: the fringe is what the hair cap keeps above this zigzag.
Shape FaceWindow(Person person) {
    // The points with the larger y are the tips of the fringe, since the hair stays above the
    // window. The lower corners at 330 lie below the hair cap, which ends at 248, so the cap is
    // open at the bottom.
    if (person == Person::kMina)
        return Polygon({{116, 330}, {116, 206}, {126, 162}, {140, 188}, {158, 150}, {176, 190}, {196, 152}, {214, 188},
                        {234, 150}, {252, 184}, {270, 160}, {284, 206}, {284, 330}});
    return Polygon({{120, 330}, {120, 200}, {130, 150}, {146, 178}, {160, 136}, {180, 176}, {200, 132}, {218, 174},
                    {240, 136}, {256, 176}, {270, 146}, {280, 200}, {280, 330}});
}

void PaintOutlined(Canvas& canvas, const Shape& shape, const Paint& paint) {
    // The fill goes first so that the ink line lies whole on top of it.
    Fill(canvas, shape, paint);
    Fill(canvas, Outline(shape, 2.2f), Solid(WithAlpha(kInk, 0.85f)));
}

void PaintBackHair(Canvas& canvas, Person person, const Look& look) {
    Paint hair = Linear({0, 60}, look.mHair, {0, 480}, look.mHairShade);
    if (person == Person::kMina) {
        // The box carries the long hair down to y 486, behind the shoulders; the uniform is laid
        // over it later.
        Shape back = SmoothUnion(Ellipse(kCentre, 168, 102, 112), Box(104, 170, 296, 486, 70), 30);
        PaintOutlined(canvas, back, hair);
    } else {
        PaintOutlined(canvas, Ellipse(kCentre, 160, 96, 100), hair);
    }
}

void PaintMinaUniform(Canvas& canvas) {
    Shape body = BodyShape();
    PaintOutlined(canvas, body, Linear({0, 320}, kCream, {0, 560}, Hex(0xE6D6C6)));
    Shape collar = Polygon({{84, 392}, {130, 334}, {174, 312}, {200, 424}, {226, 312}, {270, 334}, {316, 392},
                            {306, 424}, {200, 468}, {94, 424}});
    // Cuts the collar to the body, so that neither its fill nor its ink line follows an edge
    // beyond the shoulders.
    collar = Intersect(collar, body);
    PaintOutlined(canvas, collar, Linear({0, 320}, kNavy, {0, 470}, Hex(0x1E2640)));
    // Repeats the collar's outline a little further in, which leaves a navy margin outside the
    // stripe.
    Shape stripe = Outline(Polygon({{96, 398}, {134, 346}, {176, 326}, {200, 432}, {224, 326}, {266, 346},
                                    {304, 398}, {298, 416}, {200, 456}, {102, 416}}),
                           3);
    Fill(canvas, stripe, Solid(kCream));
    // The scarf knot and its two tails.
    Shape tails = Union(Polygon({{196, 436}, {172, 520}, {192, 514}, {200, 446}}),
                        Polygon({{204, 436}, {228, 520}, {208, 514}, {200, 446}}));
    PaintOutlined(canvas, tails, Linear({0, 430}, kRose, {0, 520}, kDeepRose));
    // Painted after the tails to cover their upper ends, which start at y 436 inside the knot's
    // 424 to 446.
    PaintOutlined(canvas, Box(186, 424, 214, 446, 8), Solid(kRose));
}

void PaintSotaUniform(Canvas& canvas) {
    Shape body = BodyShape();
    PaintOutlined(canvas, body, Linear({0, 320}, Hex(0x34416A), {0, 560}, Hex(0x222B48)));
    Shape shirt = Polygon({{168, 316}, {232, 316}, {200, 452}});
    PaintOutlined(canvas, shirt, Solid(kCream));
    Shape tie = Polygon({{192, 338}, {208, 338}, {216, 440}, {200, 462}, {184, 440}});
    PaintOutlined(canvas, tie, Linear({0, 330}, kTeal, {0, 460}, kDeepTeal));
    // Five slanting stripes, at y 360, 382, 404, 426 and 448. Each is drawn wider than the tie and
    // cut to its shape.
    for (float y = 360; y < 450; y += 22)
        Fill(canvas, Intersect(tie, Capsule({180, y + 8}, {220, y - 8}, 2.5f)), Solid(WithAlpha(kCream, 0.5f)));
    PaintOutlined(canvas, Polygon({{190, 322}, {210, 322}, {206, 340}, {194, 340}}), Solid(kTeal));
    // The lapels come after the shirt and tie and overlap their edges. Their points at x 198 and
    // 202 leave a narrow gap at the bottom.
    Shape lapels = Union(Polygon({{164, 318}, {146, 360}, {170, 372}, {198, 460}}),
                         Polygon({{236, 318}, {254, 360}, {230, 372}, {202, 460}}));
    PaintOutlined(canvas, lapels, Solid(Hex(0x2A3557)));
    Fill(canvas, Circle(212, 488, 5), Solid(kGold));
    Fill(canvas, Circle(212, 528, 5), Solid(kGold));
    Fill(canvas, Box(240, 430, 290, 434, 2), Solid(WithAlpha(kCream, 0.3f)));
}

void PaintFace(Canvas& canvas) {
    Shape head = HeadShape();
    // Neck and ears are painted before the head, which then hides the top of the neck and the
    // inner part of each ear.
    Fill(canvas, Box(176, 236, 224, 330, 12), Solid(kSkinShade));
    // The chin's shadow: the ellipse reaches y 280 and the head later covers it down to about 268,
    // so just a thin band shows on the neck.
    Fill(canvas, Intersect(Box(176, 236, 224, 330), Ellipse(kCentre, 262, 44, 18)), Solid(Hex(0xE0AE98)));
    PaintOutlined(canvas, Ellipse(122, 196, 12, 18), Solid(kSkinShade));
    PaintOutlined(canvas, Ellipse(278, 196, 12, 18), Solid(kSkinShade));
    PaintOutlined(canvas, head, Linear({0, 120}, kSkin, {0, 270}, Hex(0xF8D8C6)));
    // The shadow the fringe casts on the forehead.
    Fill(canvas, Intersect(head, Ellipse(kCentre, 150, 86, 46)), Solid(WithAlpha(kSkinShade, 0.7f)), 6);
    Fill(canvas, Capsule({203, 214}, {200, 221}, 1.3f), Solid(WithAlpha(Hex(0xC98C7A), 0.8f)));
}

// Builds the eye from the white outwards to the lashes. A positive widen makes the white larger
// but the iris smaller, and lidded lowers the upper lid for the sad look.
void PaintOpenEye(Canvas& canvas, float cx, const Look& look, float widen, bool lidded) {
    float ry = look.mEyeHeight + widen;
    // For Mina's surprise, widen 3 gives a vertical radius of 18 and a horizontal one of 17.9.
    Shape white = Ellipse(cx, kEyeY, 17 + widen * 0.3f, ry);
    Fill(canvas, white, Solid(kWhite));
    float irisScale = widen > 0 ? 0.8f : 1.0f;
    // Iris and pupil are cut to the white, because the iris can be taller than the eye: 14 units
    // against Sota's 13.
    Shape iris = Intersect(white, Ellipse(cx, kEyeY + 2, 11 * irisScale, 14 * irisScale));
    Fill(canvas, iris, Linear({0, kEyeY - 12}, Mix(look.mIris, kInk, 0.5f), {0, kEyeY + 14}, look.mIrisLight));
    Fill(canvas, Intersect(white, Ellipse(cx, kEyeY + 2, 5 * irisScale, 7 * irisScale)), Solid(kInk));
    Fill(canvas, Circle(cx - 4, kEyeY - 5, 3.5f), Solid(kWhite));
    Fill(canvas, Circle(cx + 4, kEyeY + 6, 1.7f), Solid(WithAlpha(kWhite, 0.8f)));
    // Skin colour over everything above y 195. It must follow the highlights, as it also hides the
    // upper half of the large one.
    if (lidded) Fill(canvas, Intersect(white, Box(cx - 30, kEyeY - 30, cx + 30, kEyeY - 5)), Solid(kSkin));
    // With the lid lowered the arc is centred at y 217, and its radius of 22 puts its top at 195,
    // right on the edge of the lid.
    float lidY = lidded ? kEyeY + 17 : kEyeY + ry - 2;
    Fill(canvas, Arc(cx, lidY, 22 + widen * 0.5f, 218, 322, 2.6f), Solid(kInk));
    // Points away from the nose, so the lash at the corner runs from x 149 to 142 on the left eye
    // and from 251 to 258 on the right.
    float outer = cx < kCentre ? -1.0f : 1.0f;
    Fill(canvas, Capsule({cx + outer * 17, kEyeY - (lidded ? 4 : 8)}, {cx + outer * 24, kEyeY - (lidded ? 6 : 12)}, 1.8f),
         Solid(kInk));
    Fill(canvas, Arc(cx, kEyeY - 6, 18, 60, 120, 1.0f), Solid(WithAlpha(kInk, 0.45f)));
}

void PaintClosedEye(Canvas& canvas, float cx) {
    Fill(canvas, Arc(cx, kEyeY + 8, 15, 205, 335, 2.8f), Solid(kInk));
}

// Lift raises the whole brow. A positive tilt raises the inner end and lowers the outer one: the
// sad face, with lift 2 and tilt 7, has them at y 161 and 170.8.
void PaintBrows(Canvas& canvas, const Look& look, float lift, float tilt) {
    Rgba brow = Mix(look.mHairShade, kInk, 0.3f);
    for (float cx : {kEyeLeft, kEyeRight}) {
        // The sign towards the nose, which lets one set of offsets serve both brows as mirror
        // images.
        float inner = cx < kCentre ? 1.0f : -1.0f;
        Point innerEnd{cx + inner * 16, 170 - lift - tilt};
        Point outerEnd{cx - inner * 18, 170 - lift + tilt * 0.4f};
        Point middle{cx - inner * 2, 166 - lift - tilt * 0.2f};
        Fill(canvas, Capsule(innerEnd, middle, 2.4f), Solid(brow));
        Fill(canvas, Capsule(middle, outerEnd, 2.0f), Solid(brow));
    }
}

void PaintBlush(Canvas& canvas, float strength) {
    for (float cx : {150.0f, 250.0f}) {
        Fill(canvas, Ellipse(cx, 230, 17, 7), Solid(WithAlpha(kBlush, strength)), 7);
        for (float dx : {-6.0f, 0.0f, 6.0f})
            Fill(canvas, Capsule({cx + dx + 2, 226}, {cx + dx - 2, 233}, 0.8f), Solid(WithAlpha(kDeepRose, strength)));
    }
}

void PaintMouth(Canvas& canvas, Expression expression) {
    Rgba lip = Hex(0x9A4656);
    switch (expression) {
        case Expression::kNormal:
            Fill(canvas, Arc(kCentre, 232, 12, 40, 140, 1.8f), Solid(lip));
            break;
        case Expression::kSmile: {
            // The box keeps the lower half of the ellipse, giving a mouth with a flat top at y
            // 236.
            Shape open = Intersect(Ellipse(kCentre, 236, 17, 15), Box(180, 236, 220, 256));
            Fill(canvas, open, Solid(Hex(0x7A2E40)));
            // The tongue reaches below the mouth and is cut to it; the lip line then goes over
            // both edges.
            Fill(canvas, Intersect(open, Ellipse(kCentre, 252, 10, 7)), Solid(Hex(0xE07A8A)));
            Fill(canvas, Outline(open, 1.8f), Solid(lip));
            break;
        }
        case Expression::kSurprise:
            Fill(canvas, Ellipse(kCentre, 244, 7, 9), Solid(Hex(0x7A2E40)));
            Fill(canvas, Outline(Ellipse(kCentre, 244, 7, 9), 1.6f), Solid(lip));
            break;
        case Expression::kSad:
            Fill(canvas, Arc(kCentre, 254, 12, 220, 320, 1.8f), Solid(lip));
            break;
    }
}

// Brows and eyes for each expression. There is no default branch, so a new Expression would get a
// face without eyes until it has a case here, and one in PaintMouth.
void PaintEyes(Canvas& canvas, const Look& look, Expression expression) {
    switch (expression) {
        case Expression::kNormal:
            PaintBrows(canvas, look, 0, 0);
            PaintOpenEye(canvas, kEyeLeft, look, 0, false);
            PaintOpenEye(canvas, kEyeRight, look, 0, false);
            break;
        case Expression::kSmile:
            PaintBrows(canvas, look, 4, -2);
            PaintClosedEye(canvas, kEyeLeft);
            PaintClosedEye(canvas, kEyeRight);
            break;
        case Expression::kSurprise:
            PaintBrows(canvas, look, 10, 0);
            PaintOpenEye(canvas, kEyeLeft, look, 3, false);
            PaintOpenEye(canvas, kEyeRight, look, 3, false);
            break;
        case Expression::kSad:
            PaintBrows(canvas, look, 2, 7);
            PaintOpenEye(canvas, kEyeLeft, look, 0, true);
            PaintOpenEye(canvas, kEyeRight, look, 0, true);
            break;
    }
}

void PaintFrontHair(Canvas& canvas, Person person, const Look& look) {
    Paint hair = Linear({0, 60}, look.mHairLight, {0, 250}, look.mHair);
    // The hair cap is a full ellipse with the face cut out, which leaves the fringe and the sides.
    Shape cap = Subtract(Ellipse(kCentre, 152, 92, 96), FaceWindow(person));
    if (person == Person::kMina) {
        Shape locks = Union(Polygon({{114, 176}, {132, 214}, {128, 300}, {112, 440}, {92, 452}, {98, 300}}),
                            Polygon({{286, 176}, {268, 214}, {272, 300}, {288, 440}, {308, 452}, {302, 300}}));
        // These locks hang in front of the uniform. The cap follows and covers their upper ends.
        PaintOutlined(canvas, locks, Linear({0, 180}, look.mHair, {0, 450}, look.mHairShade));
        PaintOutlined(canvas, cap, hair);
        Fill(canvas, Arc(kCentre, 156, 74, 212, 328, 4.5f), Solid(WithAlpha(look.mHairLight, 0.55f)));
        // The ribbon over her right ear.
        Shape bow = Union(Polygon({{284, 96}, {318, 76}, {322, 118}}), Polygon({{284, 96}, {262, 62}, {252, 104}}));
        PaintOutlined(canvas, bow, Linear({0, 60}, kRose, {0, 120}, kDeepRose));
        PaintOutlined(canvas, Circle(284, 96, 9), Solid(kRose));
    } else {
        Shape tufts = Union(Polygon({{126, 118}, {98, 96}, {140, 88}}), Polygon({{258, 78}, {296, 84}, {278, 112}}));
        Shape sideburns = Union(Polygon({{118, 150}, {132, 186}, {128, 236}, {116, 226}}),
                                Polygon({{282, 150}, {268, 186}, {272, 236}, {284, 226}}));
        // Joined into one shape before painting, so no ink line runs between cap, tufts and
        // sideburns.
        PaintOutlined(canvas, Union(Union(cap, tufts), sideburns), hair);
        Fill(canvas, Arc(kCentre, 150, 72, 215, 320, 4.0f), Solid(WithAlpha(look.mHairLight, 0.6f)));
        Fill(canvas, Arc(212, 56, 18, 160, 290, 2.6f), Solid(look.mHair));
    }
}

}  // namespace

Canvas PaintCharacter(Person person, Expression expression) {
    Canvas canvas = MakeCanvas(kCharacterWidth, kCharacterHeight, WithAlpha(kBlack, 0.0f));
    canvas.mScale = kPaintScale;
    Look look = LookOf(person);
    PaintBackHair(canvas, person, look);
    // The uniform is drawn in the body's own frame and laid a little higher under the head.
    Canvas body = MakeCanvas(kCharacterWidth, kCharacterHeight + kBodyLift, WithAlpha(kBlack, 0.0f));
    // Must be the same scale as the main canvas, or the collar would not fit the neck.
    body.mScale = kPaintScale;
    if (person == Person::kMina) {
        PaintMinaUniform(body);
    } else {
        PaintSotaUniform(body);
    }
    for (int y = 0; y < kCharacterHeight; ++y)
        for (int x = 0; x < kCharacterWidth; ++x) {
            // Reads 12 rows further down than it writes. The last row, 475, reads row 487, which
            // is why the body canvas has 12 extra rows.
            const Rgba& p = body.mPixels[static_cast<size_t>(y + kBodyLift) * kCharacterWidth + static_cast<size_t>(x)];
            // Blending rather than copying keeps the back hair visible where the body canvas is
            // transparent.
            BlendPixel(canvas, x, y, p, 1.0f);
        }
    PaintFace(canvas);
    PaintBlush(canvas, expression == Expression::kSmile ? 0.5f : (expression == Expression::kSad ? 0.15f : 0.3f));
    PaintEyes(canvas, look, expression);
    PaintMouth(canvas, expression);
    // Comes last so that the fringe falls over the forehead, the brows and the tops of the eyes.
    PaintFrontHair(canvas, person, look);
    return canvas;
}

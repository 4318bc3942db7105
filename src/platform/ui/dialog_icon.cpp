/*
 * Draws a message box icon straight into the dialog's pixels. PaintDialogIcon maps points of each
 * pixel into a unit square and asks InBackground and InSymbol whether they lie in the icon's
 * shapes. The share of points inside becomes the strength with which Blend lays the colour over
 * what is there, which smooths the edges at every size.
 */
#include "platform/ui/dialog_icon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui {
namespace {

// Shapes in the unit square of the icon, y downwards; each says whether a point is inside.
struct Point {
    double mX, mY;
};

double SegmentDistance(Point p, Point a, Point b) {
    double dx = b.mX - a.mX, dy = b.mY - a.mY;
    // The nearest point's place along the segment, clamped to its ends, which gives strokes round
    // caps. The ends must differ, since their squared distance is the divisor.
    double t = std::clamp(((p.mX - a.mX) * dx + (p.mY - a.mY) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.mX - (a.mX + t * dx), p.mY - (a.mY + t * dy));
}

bool InCircle(Point p, Point centre, double radius) { return std::hypot(p.mX - centre.mX, p.mY - centre.mY) <= radius; }

bool InStroke(Point p, Point a, Point b, double halfWidth) { return SegmentDistance(p, a, b) <= halfWidth; }

bool InTriangle(Point p) {
    // (0.5, 0.06), (0.96, 0.9), (0.04, 0.9)
    if (p.mY > 0.9) return false;
    // Half the triangle's width at this height: at y 0.48 it is 0.42 / 0.84 * 0.46 = 0.23, so x
    // runs from 0.27 to 0.73. Above the tip it is negative.
    double half = (p.mY - 0.06) / 0.84 * 0.46;
    return half >= 0 && std::abs(p.mX - 0.5) <= half;
}

// The hook of "?": a ring round (0.5, 0.4) from its left side over the top to its lower right.
bool InQuestionHook(Point p) {
    double dx = p.mX - 0.5, dy = p.mY - 0.39;
    double r = std::hypot(dx, dy);
    if (std::abs(r - 0.15) > 0.065) return false;
    double angle = std::atan2(dy, dx) * 180.0 / std::numbers::pi;  // 0 right, 90 down
    // With y downwards the upper half has negative angles and passes the first test. The gap left
    // open runs from 50 to 160 degrees, the lower left.
    return angle <= 50.0 || angle >= 160.0;
}

bool InBackground(DialogIcon icon, Point p) {
    return icon == DialogIcon::Warning ? InTriangle(p) : InCircle(p, {0.5, 0.5}, 0.47);
}

bool InSymbol(DialogIcon icon, Point p) {
    switch (icon) {
        case DialogIcon::Error:
            return InStroke(p, {0.32, 0.32}, {0.68, 0.68}, 0.07) || InStroke(p, {0.68, 0.32}, {0.32, 0.68}, 0.07);
        case DialogIcon::Warning:
            return InStroke(p, {0.5, 0.36}, {0.5, 0.62}, 0.055) || InCircle(p, {0.5, 0.76}, 0.06);
        case DialogIcon::Information:
            return InCircle(p, {0.5, 0.28}, 0.07) || InStroke(p, {0.5, 0.43}, {0.5, 0.76}, 0.065);
        case DialogIcon::Question:
            return InQuestionHook(p) || InStroke(p, {0.6, 0.5}, {0.5, 0.6}, 0.065) ||
                   InStroke(p, {0.5, 0.6}, {0.5, 0.63}, 0.065) || InCircle(p, {0.5, 0.78}, 0.065);
        case DialogIcon::None: return false;
    }
    return false;
}

struct IconColors {
    uint32_t mBackground, mSymbol;
};

IconColors ColorsOf(DialogIcon icon) {
    switch (icon) {
        case DialogIcon::Error: return {0xD83B3B, 0xFFFFFF};
        case DialogIcon::Warning: return {0xF2C230, 0x000000};
        default: return {0x2A6FD6, 0xFFFFFF};
    }
}

void Blend(uint8_t* pixel, uint32_t color, int coverage, int samples) {
    for (int c = 0; c < 3; ++c) {
        // The colour's lowest byte goes to the pixel's first byte; the fourth byte stays as it is.
        // White at 4 of 16 samples over 0 gives 255 * 4 / 16 = 63.
        int ink = static_cast<int>((color >> (8 * c)) & 0xFF);
        pixel[c] = static_cast<uint8_t>((ink * coverage + pixel[c] * (samples - coverage)) / samples);
    }
}

}  // namespace

void PaintDialogIcon(DialogPicture& picture, const PixelRect& area, DialogIcon icon) {
    if (icon == DialogIcon::None) return;
    int32_t size = std::min(area.mWidth, area.mHeight);
    if (size <= 0) return;
    int32_t left = area.mX + (area.mWidth - size) / 2, top = area.mY + (area.mHeight - size) / 2;
    IconColors colors = ColorsOf(icon);
    constexpr int kGrid = 4, kSamples = kGrid * kGrid;
    // The loops are cut to the picture, so an icon partly outside it is drawn in part.
    for (int32_t y = std::max(0, top); y < std::min(picture.mHeight, top + size); ++y) {
        for (int32_t x = std::max(0, left); x < std::min(picture.mWidth, left + size); ++x) {
            int background = 0, symbol = 0;
            for (int sy = 0; sy < kGrid; ++sy) {
                for (int sx = 0; sx < kGrid; ++sx) {
                    // Samples sit at the centres of a 4 by 4 grid, at 0.125, 0.375, 0.625 and
                    // 0.875 of the pixel.
                    Point p{(x - left + (sx + 0.5) / kGrid) / size, (y - top + (sy + 0.5) / kGrid) / size};
                    if (!InBackground(icon, p)) continue;
                    ++background;
                    if (InSymbol(icon, p)) ++symbol;
                }
            }
            uint8_t* pixel = &picture.mPixels[(static_cast<size_t>(y) * picture.mWidth + x) * 4];
            // The background goes first, so that the symbol covers it. Symbol samples count just
            // inside the background, so the symbol cannot spill over its edge.
            if (background > 0) Blend(pixel, colors.mBackground, background, kSamples);
            if (symbol > 0) Blend(pixel, colors.mSymbol, symbol, kSamples);
        }
    }
}

}  // namespace ui

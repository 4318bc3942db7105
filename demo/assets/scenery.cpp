/*
 * Paints background pieces onto a canvas, the sky row by row and the rest by building shapes and
 * filling them. Each piece is blended over what is already there, so callers paint from back to
 * front. Stars and towns take their numbers from the caller's generator and advance it, so one
 * more or one fewer draw changes whatever is painted from that generator afterwards.
 */
#include "scenery.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The stops must not be empty and must be in ascending order of position.
void PaintSky(Canvas& canvas, int top, int bottom, const std::vector<GradientStop>& stops) {
    for (int y = std::max(0, top); y < std::min(canvas.mHeight, bottom); ++y) {
        // Measured from the unclipped top, so a band that starts above the canvas keeps its
        // gradient. The last row reaches exactly 1: with top 0 and bottom 101, row 50 gives 0.5. A
        // one-row band takes 0 instead of dividing by zero.
        float t = bottom > top + 1 ? static_cast<float>(y - top) / static_cast<float>(bottom - top - 1) : 0.0f;
        Rgba color = stops.front().mColor;
        for (size_t i = 1; i < stops.size(); ++i) {
            if (t <= stops[i].mAt) {
                float span = stops[i].mAt - stops[i - 1].mAt;
                // Rows before the first stop are clamped to its colour below; a zero span takes
                // the later stop.
                float local = span > 0.0f ? (t - stops[i - 1].mAt) / span : 1.0f;
                color = Mix(stops[i - 1].mColor, stops[i].mColor, std::clamp(local, 0.0f, 1.0f));
                break;
            }
            // Stands as the result when t lies past the last stop.
            color = stops[i].mColor;
        }
        for (int x = 0; x < canvas.mWidth; ++x) BlendPixel(canvas, x, y, color, 1.0f);
    }
}

void PaintGlow(Canvas& canvas, float cx, float cy, float radius, Rgba color) {
    Fill(canvas, Circle(cx, cy, radius), Radial({cx, cy}, radius, color, WithAlpha(color, 0.0f)));
}

void PaintSparkle(Canvas& canvas, float cx, float cy, float size, Rgba color) {
    // Below a size of 7.5 the thickness stays at 0.6, so small sparkles don't thin away.
    float thin = std::max(0.6f, size * 0.08f);
    Fill(canvas, Polygon({{cx - size, cy}, {cx, cy - thin}, {cx + size, cy}, {cx, cy + thin}}), Solid(color));
    Fill(canvas, Polygon({{cx, cy - size}, {cx + thin, cy}, {cx, cy + size}, {cx - thin, cy}}), Solid(color));
    PaintGlow(canvas, cx, cy, size * 0.6f, WithAlpha(color, color.mA * 0.6f));
}

void PaintStars(Canvas& canvas, Random& random, int count, float left, float top, float right, float bottom) {
    for (int i = 0; i < count; ++i) {
        float x = NextRange(random, left, right);
        float y = NextRange(random, top, bottom);
        float depth = (y - top) / std::max(1.0f, bottom - top);
        float brightness = NextFloat(random);
        // Squaring the depth delays the fade: halfway down a star keeps 75% of its alpha, at the
        // bottom edge none.
        float alpha = (0.35f + 0.65f * brightness) * (1.0f - depth * depth);
        Rgba tint = Mix(Hex(0xFFF4E0), NextFloat(random) < 0.3f ? Hex(0xBFD9FF) : Hex(0xFFD9C0), NextFloat(random));
        // The squared brightness keeps most stars near the smallest radius, 0.5, and lets few
        // approach 1.8.
        float radius = 0.5f + brightness * brightness * 1.3f;
        if (brightness > 0.8f) PaintGlow(canvas, x, y, radius * 4.0f, WithAlpha(tint, alpha * 0.35f));
        if (brightness > 0.97f) PaintSparkle(canvas, x, y, radius * 5.0f, WithAlpha(tint, alpha * 0.8f));
        Fill(canvas, Circle(x, y, radius), Solid(WithAlpha(tint, alpha)));
    }
}

void PaintHills(Canvas& canvas, float base, float amplitude, float wavelength, float phase, Rgba top, Rgba bottom) {
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    auto height = [=](float x) {
        // The two weights add up to 1, so the ridge stays within amplitude of base.
        return base - amplitude * (0.65f * std::sin(kTau * x / wavelength + phase) +
                                   0.35f * std::sin(kTau * x / (wavelength * 0.43f) + phase * 1.7f));
    };
    std::vector<Point> outline;
    float w = static_cast<float>(canvas.mWidth);
    float h = static_cast<float>(canvas.mHeight);
    // The outline runs past the sides and the bottom, so its softened edges fall outside the
    // picture.
    for (float x = -8.0f; x <= w + 8.0f; x += 8.0f) outline.push_back({x, height(x)});
    outline.push_back({w + 8.0f, h + 8.0f});
    outline.push_back({-8.0f, h + 8.0f});
    Fill(canvas, Polygon(outline), Linear({0, base - amplitude}, top, {0, h}, bottom));
}

void PaintTown(Canvas& canvas, Random& random, float base, float minHeight, float maxHeight, Rgba body,
               Rgba windowLight, float litShare) {
    // Starting left of the canvas lets its edge cut through the first building.
    float x = -10.0f;
    while (x < static_cast<float>(canvas.mWidth) + 10.0f) {
        float width = NextRange(random, 36.0f, 90.0f);
        float height = NextRange(random, minHeight, maxHeight);
        float top = base - height;
        Fill(canvas, Box(x, top, x + width - 3.0f, base + 2.0f), Solid(body));
        if (NextFloat(random) < 0.3f) {
            // A mast or a water tank on some roofs.
            float mx = x + NextRange(random, 8.0f, width - 12.0f);
            Fill(canvas, Box(mx, top - NextRange(random, 10.0f, 26.0f), mx + 3.0f, top + 1.0f), Solid(body));
        }
        for (float wy = top + 8.0f; wy < base - 8.0f; wy += 12.0f) {
            for (float wx = x + 6.0f; wx < x + width - 12.0f; wx += 10.0f) {
                if (NextFloat(random) < litShare)
                    Fill(canvas, Box(wx, wy, wx + 5.0f, wy + 6.0f),
                         Solid(WithAlpha(windowLight, NextRange(random, 0.45f, 0.95f))));
            }
        }
        x += width;
    }
}

/*
 * Builds shapes as closures returning a signed distance, with bounds that tell Fill which pixels
 * to visit. Combined shapes hold copies of their parts' distance functions, so the parts may be
 * temporaries. Fill evaluates the distance at each pixel centre in the bounds, turns it into
 * coverage and blends in the colour the paint gives for that point. Whatever lies beyond the
 * bounds and Fill's small margin is not painted.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

float SegmentDistance(float px, float py, Point a, Point b) {
    float bax = b.mX - a.mX, bay = b.mY - a.mY;
    float pax = px - a.mX, pay = py - a.mY;
    float len = bax * bax + bay * bay;
    // The share of the way from a to b at which the nearest point lies. From (0,0) to (10,0), the
    // point (13,4) gives 1.3, clamped to 1, and so a distance of 5 to the end b. Coinciding ends
    // act as a single point.
    float h = len > 0.0f ? std::clamp((pax * bax + pay * bay) / len, 0.0f, 1.0f) : 0.0f;
    return Length(pax - bax * h, pay - bay * h);
}

}  // namespace

Shape Circle(float cx, float cy, float radius) {
    return {[=](float x, float y) { return Length(x - cx, y - cy) - radius; }, cx - radius, cy - radius, cx + radius,
            cy + radius};
}

Shape Ellipse(float cx, float cy, float rx, float ry) {
    // A close approximation of the true distance that is exact on the axes.
    return {[=](float x, float y) {
                float px = (x - cx) / rx, py = (y - cy) / ry;
                float k0 = Length(px, py);
                float k1 = Length(px / rx, py / ry);
                // At the centre the division below would be by zero; the nearest edge is the
                // smaller radius away.
                if (k1 <= 0.0f) return -std::min(rx, ry);
                // With radii 10 and 5, a point 20 to the right of the centre has k0 = 2 and k1 =
                // 0.2, giving 2 * 1 / 0.2 = 10.
                return k0 * (k0 - 1.0f) / k1;
            },
            cx - rx, cy - ry, cx + rx, cy + ry};
}

Shape Box(float left, float top, float right, float bottom, float radius) {
    float cx = (left + right) / 2, cy = (top + bottom) / 2;
    // The half sizes are shrunk by the corner radius, which the distance adds back, so corners
    // become round while the outer size stays. The radius must not exceed half the shorter side,
    // or these turn negative.
    float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
    return {[=](float x, float y) {
                float qx = std::abs(x - cx) - hx, qy = std::abs(y - cy) - hy;
                // The first term measures points outside the shrunk box and the second those
                // inside it; at least one of them is zero.
                return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
            },
            left, top, right, bottom};
}

Shape Polygon(std::vector<Point> points) {
    Shape shape;
    // The bounds grow from the first point, so the list must not be empty.
    shape.mLeft = shape.mRight = points[0].mX;
    shape.mTop = shape.mBottom = points[0].mY;
    for (const Point& p : points) {
        shape.mLeft = std::min(shape.mLeft, p.mX);
        shape.mRight = std::max(shape.mRight, p.mX);
        shape.mTop = std::min(shape.mTop, p.mY);
        shape.mBottom = std::max(shape.mBottom, p.mY);
    }
    shape.mDistance = [points = std::move(points)](float x, float y) {
        float best = 1e30f;
        bool inside = false;
        size_t n = points.size();
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = points[i];
            const Point& b = points[j];
            best = std::min(best, SegmentDistance(x, y, a, b));
            // Even-odd rule: each edge that crosses the row to the right of the point flips the
            // state. Comparing with > on both ends counts a corner shared by two edges
            // consistently, and skips horizontal edges, whose height would be a zero divisor.
            if ((a.mY > y) != (b.mY > y) && x < (b.mX - a.mX) * (y - a.mY) / (b.mY - a.mY) + a.mX) inside = !inside;
        }
        return inside ? -best : best;
    };
    return shape;
}

Shape Capsule(Point a, Point b, float halfWidth) {
    return {[=](float x, float y) { return SegmentDistance(x, y, a, b) - halfWidth; },
            std::min(a.mX, b.mX) - halfWidth, std::min(a.mY, b.mY) - halfWidth, std::max(a.mX, b.mX) + halfWidth,
            std::max(a.mY, b.mY) + halfWidth};
}

Shape Arc(float cx, float cy, float radius, float fromDegrees, float toDegrees, float halfWidth) {
    constexpr float kRad = std::numbers::pi_v<float> / 180.0f;
    float from = fromDegrees * kRad, to = toDegrees * kRad;
    // The order of the angles doesn't matter: 90 to 0 paints the same arc as 0 to 90.
    if (to < from) std::swap(from, to);
    Point start{cx + radius * std::cos(from), cy + radius * std::sin(from)};
    Point end{cx + radius * std::cos(to), cy + radius * std::sin(to)};
    return {[=](float x, float y) {
                float angle = std::atan2(y - cy, x - cx);
                // Bring the angle into the range that starts at `from`.
                while (angle < from) angle += 2 * std::numbers::pi_v<float>;
                // Within the sweep the distance is taken to the circle's line; elsewhere it is
                // taken to the nearer end point, which rounds the ends.
                if (angle <= to) return std::abs(Length(x - cx, y - cy) - radius) - halfWidth;
                float toStart = Length(x - start.mX, y - start.mY);
                float toEnd = Length(x - end.mX, y - end.mY);
                return std::min(toStart, toEnd) - halfWidth;
            },
            cx - radius - halfWidth, cy - radius - halfWidth, cx + radius + halfWidth, cy + radius + halfWidth};
}

Shape Union(const Shape& a, const Shape& b) {
    return {[da = a.mDistance, db = b.mDistance](float x, float y) { return std::min(da(x, y), db(x, y)); },
            std::min(a.mLeft, b.mLeft), std::min(a.mTop, b.mTop), std::max(a.mRight, b.mRight),
            std::max(a.mBottom, b.mBottom)};
}

Shape SmoothUnion(const Shape& a, const Shape& b, float radius) {
    return {[da = a.mDistance, db = b.mDistance, radius](float x, float y) {
                float u = da(x, y), v = db(x, y);
                // The weight of a: 1 where a is nearer by at least radius, 0 where b is. Where
                // both are 2 away and radius is 8, h is 0.5 and the result is 2 - 8 * 0.25 = 0, so
                // the seam is filled out to there. The radius must be above zero.
                float h = std::clamp(0.5f + 0.5f * (v - u) / radius, 0.0f, 1.0f);
                return v + (u - v) * h - radius * h * (1.0f - h);
            },
            std::min(a.mLeft, b.mLeft), std::min(a.mTop, b.mTop), std::max(a.mRight, b.mRight),
            std::max(a.mBottom, b.mBottom)};
}

Shape Intersect(const Shape& a, const Shape& b) {
    return {[da = a.mDistance, db = b.mDistance](float x, float y) { return std::max(da(x, y), db(x, y)); },
            std::max(a.mLeft, b.mLeft), std::max(a.mTop, b.mTop), std::min(a.mRight, b.mRight),
            std::min(a.mBottom, b.mBottom)};
}

Shape Subtract(const Shape& a, const Shape& b) {
    // Negating b's distance turns it inside out, leaving the points of a that are not in b.
    // Cutting never enlarges a, so its bounds still hold.
    return {[da = a.mDistance, db = b.mDistance](float x, float y) { return std::max(da(x, y), -db(x, y)); },
            a.mLeft, a.mTop, a.mRight, a.mBottom};
}

Shape Outline(const Shape& shape, float width) {
    Shape band = shape;
    band.mDistance = [d = shape.mDistance, width](float x, float y) {
        float v = d(x, y);
        // With width 3, a depth of 1 gives max(-1, -2) = -1, inside the band; a depth of 5 gives
        // max(-5, 2) = 2, in the hollow middle.
        return std::max(v, -v - width);
    };
    return band;
}

Paint Solid(Rgba color) {
    return [color](float, float) { return color; };
}

Paint Linear(Point a, Rgba colorA, Point b, Rgba colorB) {
    float dx = b.mX - a.mX, dy = b.mY - a.mY;
    float len = dx * dx + dy * dy;
    return [=](float x, float y) {
        // Projects the point onto the line from a to b; coinciding points give colour a
        // everywhere.
        float t = len > 0.0f ? ((x - a.mX) * dx + (y - a.mY) * dy) / len : 0.0f;
        return Mix(colorA, colorB, std::clamp(t, 0.0f, 1.0f));
    };
}

Paint Radial(Point centre, float radius, Rgba inner, Rgba outer) {
    return [=](float x, float y) {
        // The radius must not be zero. Past it the clamp below keeps the outer colour.
        float t = Length(x - centre.mX, y - centre.mY) / radius;
        return Mix(inner, outer, std::clamp(t, 0.0f, 1.0f));
    };
}

void Fill(Canvas& canvas, const Shape& shape, const Paint& paint, float feather) {
    float scale = canvas.mScale;
    // The soft edge reaches half a feather beyond the shape; the rest of the margin is slack.
    float margin = feather + 1.0f;
    int left = std::max(0, static_cast<int>(std::floor(shape.mLeft * scale - margin)));
    int top = std::max(0, static_cast<int>(std::floor(shape.mTop * scale - margin)));
    int right = std::min(canvas.mWidth - 1, static_cast<int>(std::ceil(shape.mRight * scale + margin)));
    int bottom = std::min(canvas.mHeight - 1, static_cast<int>(std::ceil(shape.mBottom * scale + margin)));
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            // Samples the pixel's centre in the shape's own units. The distance is then scaled
            // back to pixels, so the edge is equally soft at any canvas scale.
            float px = (static_cast<float>(x) + 0.5f) / scale, py = (static_cast<float>(y) + 0.5f) / scale;
            float d = shape.mDistance(px, py) * scale;
            // Half on the edge itself, full half a feather inside and nothing half a feather
            // outside: with feather 4, a pixel 1 outside gets 0.25. The feather must be above
            // zero.
            float coverage = std::clamp(0.5f - d / feather, 0.0f, 1.0f);
            if (coverage > 0.0f) BlendPixel(canvas, x, y, paint(px, py), coverage);
        }
    }
}

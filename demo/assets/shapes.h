#pragma once
// Shapes as signed distance functions (in pixels, negative inside) with a bounding box, and
// filling them with anti-aliased edges. Combining shapes combines their distances, so a
// character's hair or a rounded frame is built from a few plain pieces.

#include <functional>
#include <vector>

#include "paint_canvas.h"

struct Point {
    float mX = 0.0f;
    float mY = 0.0f;
};

using Distance = std::function<float(float x, float y)>;
using Paint = std::function<Rgba(float x, float y)>;

struct Shape {
    Distance mDistance;
    float mLeft = 0.0f;
    float mTop = 0.0f;
    float mRight = 0.0f;
    float mBottom = 0.0f;
};

Shape Circle(float cx, float cy, float radius);
Shape Ellipse(float cx, float cy, float rx, float ry);
Shape Box(float left, float top, float right, float bottom, float radius = 0.0f);
Shape Polygon(std::vector<Point> points);
// A line from a to b with round ends.
Shape Capsule(Point a, Point b, float halfWidth);
// A stroke along a circle from one angle to the other (degrees, clockwise on screen from the
// positive x axis), with round ends.
Shape Arc(float cx, float cy, float radius, float fromDegrees, float toDegrees, float halfWidth);

Shape Union(const Shape& a, const Shape& b);
// A union whose seam is rounded over about `radius` pixels.
Shape SmoothUnion(const Shape& a, const Shape& b, float radius);
Shape Intersect(const Shape& a, const Shape& b);
Shape Subtract(const Shape& a, const Shape& b);
// The band of the given width just inside the shape's edge.
Shape Outline(const Shape& shape, float width);

Paint Solid(Rgba color);
// Colour a at point a, colour b at point b, constant across the line between them.
Paint Linear(Point a, Rgba colorA, Point b, Rgba colorB);
Paint Radial(Point centre, float radius, Rgba inner, Rgba outer);

// Paints the shape; `feather` widens the edge for glows and soft shadows.
void Fill(Canvas& canvas, const Shape& shape, const Paint& paint, float feather = 1.0f);

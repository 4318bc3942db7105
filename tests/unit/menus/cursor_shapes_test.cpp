/*
 * Checks the table from a cursor number to a standard shape, including the fallback to the arrow.
 */
#include "menus/cursor_shapes.h"

#include <gtest/gtest.h>

namespace {

TEST(CursorShapes, NumbersPickTheStandardShapesAndAnythingElseTheArrow) {
    using S = video::CursorShape;
    // Numbers 1 to 13 have shapes of their own; 0 and 14 test the edges just outside that range.
    const struct {
        int64_t mNumber;
        S mShape;
    } cases[] = {
        {1, S::IBeam},    {2, S::Wait},   {3, S::Cross},       {4, S::UpArrow}, {5, S::SizeNWSE},
        {6, S::SizeNESW}, {7, S::SizeWE}, {8, S::SizeNS},      {9, S::SizeAll}, {10, S::No},
        {11, S::Hand},    {12, S::AppStarting}, {13, S::Help}, {0, S::Arrow},   {14, S::Arrow},
        {99, S::Arrow},   {-1, S::Arrow},
    };
    for (const auto& c : cases) EXPECT_EQ(CursorShapeOf(c.mNumber), c.mShape) << c.mNumber;
}

}  // namespace

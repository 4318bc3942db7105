/*
 * Checks which desktop corner a point falls in, each a square of 9 pixels: 1 top left, 2 bottom
 * left, 4 top right, 8 bottom right, 0 elsewhere.
 */
#include "shell/debug_corner_guard.h"

#include <gtest/gtest.h>

TEST(DebugCornerGuard, CornerBitsOnA1920x1080Desktop) {
    struct Case {
        int x, y;
        uint8_t bit;
    };
    const Case cases[] = {
        {0, 0, 1},      {8, 8, 1},       {9, 8, 0},       {0, 1071, 2},   {8, 1079, 2}, {0, 1070, 0},
        {1911, 0, 4},   {1919, 8, 4},    {1910, 0, 0},    {1911, 1071, 8}, {960, 540, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(DebugCornerBit(c.x, c.y, 1920, 1080), c.bit) << c.x << "," << c.y;
    // On a tiny desktop the first corner that applies wins.
    EXPECT_EQ(DebugCornerBit(5, 5, 10, 10), 1);
}

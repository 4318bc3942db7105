#pragma once
// Where a whole source image lands when its top-left pixel is placed at (x, y) of a
// destination: the part outside the destination is cut on every side.

#include <cstdint>

struct ClipRect {
    int32_t mSourceX = 0, mSourceY = 0;  // first source column and row
    int32_t mDestX = 0, mDestY = 0;      // first destination column and row
    int32_t mColumns = 0, mRows = 0;     // 0 when nothing overlaps
    bool Empty() const { return mColumns <= 0 || mRows <= 0; }
};

ClipRect ClipPaste(int32_t destWidth, int32_t destHeight, int32_t sourceWidth, int32_t sourceHeight, int64_t x,
                   int64_t y);

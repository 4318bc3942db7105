#pragma once
// The standard cursor numbers of CURSOR's argument 7: 1 I-beam, 2 wait, 3 cross, 4 up arrow,
// 5 and 6 the diagonal sizing arrows, 7 horizontal, 8 vertical, 9 all four ways, 10 no, 11 hand,
// 12 arrow with hourglass, 13 help; any other number the arrow.

#include <cstdint>

#include "platform/video/video.h"

video::CursorShape CursorShapeOf(int64_t number);

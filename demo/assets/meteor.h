#pragma once
// The meteor that crosses the sky over the hill: the frames of one image set (the scripts show
// them one after another), each a transparent picture of the streak at one moment.

#include "paint_canvas.h"

inline constexpr int kMeteorFrames = 12;
inline constexpr int kMeteorWidth = 240;
inline constexpr int kMeteorHeight = 120;

// Frame 0..kMeteorFrames - 1: the head runs from the top right to the bottom left while its
// tail grows; in the last frames the streak fades.
Canvas PaintMeteor(int frame);

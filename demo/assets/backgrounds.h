#pragma once
// The scenes of the demo, 960 x 540 each.

#include "paint_canvas.h"

constexpr int kScreenWidth = 960;
constexpr int kScreenHeight = 540;

Canvas PaintTitleBackground();
Canvas PaintRooftop();
Canvas PaintLibrary();
Canvas PaintStation();
Canvas PaintHill();
Canvas PaintBlack();

#pragma once
// The application icon: a crescent moon and a star over a night sky in a rounded square.

#include "paint_canvas.h"

Canvas PaintIcon(int size);

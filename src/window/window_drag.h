#pragma once
// The window drag by layer: a left press on a pixel of the window's drag layer whose colour is
// not black moves the window as its caption would. The desktop asks at every press.

#include "platform/video/video.h"

// True when client (x, y) of the window lies on a coloured pixel of its drag layer.
bool IsDragPoint(video::WindowId window, int x, int y);

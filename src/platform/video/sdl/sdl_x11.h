#pragma once
// What SDL leaves out and X11 offers: window shapes (the shape extension) and stacking below
// other windows. Each answers false when the window is not an X11 window.

#include <SDL.h>

#include "platform/video/video_backend.h"

namespace video {

// Cuts the window to the picture's pixels whose alpha is not 0; null removes the shape.
bool X11SetWindowShape(SDL_Window* window, const Picture* picture);
// Asks the window manager to keep the client at width : height while the user resizes it
// (0 x 0 lifts the hint).
bool X11SetClientAspect(SDL_Window* window, int width, int height);
// Puts the window below every other window, or just below `other` when it is given.
bool X11LowerWindow(SDL_Window* window, SDL_Window* other);

}  // namespace video

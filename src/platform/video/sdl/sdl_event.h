#pragma once
// The one place where SDL events become video::Event.

#include <SDL.h>

#include "platform/video/video.h"

namespace video {

// Our window for an SDL window id; -1 when the window is not ours.
using WindowLookup = WindowId (*)(uint32_t sdlWindowId);

// False for an event the engine has no use for.
bool TranslateSdlEvent(const SDL_Event& sdl, WindowLookup lookup, Event& event);

}  // namespace video

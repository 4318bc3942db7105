#pragma once
// Joysticks and game controllers through SDL, as up to 16 joystick slots. A device that SDL
// knows as a game controller is read through its standard layout (left stick and D-pad as the
// two axes, the face, shoulder and menu buttons as numbered buttons); any other joystick
// gives its first two axes and first 32 buttons.

#include <SDL.h>

#include "platform/video/video.h"

namespace video {

bool InitJoysticks();
void ShutdownJoysticks();

// Takes a joystick or controller event: opens and closes devices, and fills `event` with what
// the engine sees. False for events the engine has no use for.
bool TranslateJoystickEvent(const SDL_Event& sdl, Event& event);

// The button number of a game controller button, -1 for none.
int ControllerButtonNumber(int sdlButton);

}  // namespace video

#pragma once
// What SDL leaves out and X11 offers: window shapes (the shape extension), stacking below
// other windows and the dialog window type. Each answers false when the window is not an X11 window.

#include <SDL.h>

#include "platform/video/video_backend.h"

namespace video {

// Cuts the window to the picture's pixels whose alpha is not 0; null removes the shape. False
// when the window is no X11 window or the server cannot shape windows.
bool X11SetWindowShape(SDL_Window* window, const Picture* picture);
// Asks the window manager to keep the client at width : height while the user resizes it
// (0 x 0 lifts the hint); `bandHeight` rows above the client do not count.
bool X11SetClientAspect(SDL_Window* window, int width, int height, int bandHeight);
// The pointer on the X server's screen, asked of the server itself: SDL's own answer only
// follows the pointer devices' motion, not a pointer moved by a program. False when the
// window is not an X11 window.
bool X11PointerPosition(SDL_Window* window, int& x, int& y);
// A menu window: placed where it is asked to be and left undecorated by the window manager
// (call before it is first shown).
bool X11MakePopup(SDL_Window* window);
// While a menu is open it takes every press of the pointer and every key, also those meant for
// other programs' windows, so a click anywhere else can close it.
bool X11GrabInput(SDL_Window* window);
void X11ReleaseInput(SDL_Window* window);
// Puts the window below every other window, or just below `other` when it is given.
bool X11LowerWindow(SDL_Window* window, SDL_Window* other);
// Tells the window manager that the (not yet shown) window is a dialog, so it gets a dialog's
// frame (no minimise or maximise) and stays above the window it is modal for.
bool X11MarkDialog(SDL_Window* window);
// Whether the X11 window behind an SDL window of another program (SDL_CreateWindowFrom) has been
// destroyed by its owner; SDL is not told. False for a window that is no X11 window.
bool X11WindowGone(SDL_Window* window);

}  // namespace video

#pragma once
// The desktop video backend: SDL2 windows, presentation into the window surface, and the
// desktop's events translated by TranslateSdlEvent.

#include "platform/video/video_backend.h"

struct SDL_Window;

namespace video {

const VideoBackend& SdlVideoBackend();

// The SDL window behind a window id, null for none (the dialogs of the ui layer are made modal
// for it).
SDL_Window* SdlWindowOf(WindowId window);
// Marks a window that is not yet shown as a dialog where the desktop knows window types (X11).
void MarkDialogWindow(SDL_Window* window);

}  // namespace video

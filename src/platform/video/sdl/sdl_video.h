#pragma once
// The desktop video backend: SDL2 windows, presentation into the window surface, and the
// desktop's events translated by TranslateSdlEvent.

#include "platform/video/video_backend.h"

namespace video {

const VideoBackend& SdlVideoBackend();

}  // namespace video

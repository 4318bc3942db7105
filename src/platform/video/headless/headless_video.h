#pragma once
// The in-memory video backend: windows are records, Present keeps the picture, the desktop is
// the configured headless desktop, and events come only from PushEvent.

#include "platform/video/video_backend.h"

namespace video {

const VideoBackend& HeadlessVideoBackend();

}  // namespace video

#pragma once
// The window procedure of the four game windows: every event of the desktop (or of a replayed
// journal) passes here, is written to the journal when one is recorded, and changes the
// window and input state.

#include "platform/video/video.h"

void GameWindowProc(const video::Event& event);

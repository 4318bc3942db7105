#pragma once
// Preloading an image or a sound into one of the memory-file groups, where every later lookup
// finds it first.

#include <string_view>

// Looks `name` up as media of `mediaClass` (kMediaImage, kMediaSound) and keeps its bytes as
// the newest entry of `group` (0..3): an entry of that group already holding it only moves to
// the end; a full group drops its oldest entry. A name found nowhere does nothing. 0, or -1
// after a reported read failure.
int PreloadMedia(std::string_view name, int mediaClass, int group);

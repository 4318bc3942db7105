#pragma once
// Finding an image, a sound or another file a script names: the name is normalised like an
// object path (".", ".." and a leading ":" resolved, ASCII letters lowered, backslashes), and a
// name without a known extension is tried with the extensions of the compiled configuration's
// priority lists in order.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "resource/file_ref.h"

enum MediaClass : int {
    kMediaImage = 0,
    kMediaSound = 1,
    kMediaOther = 9,
};

// 0 found (`resolved` holds the name with its extension, `ref` is filled), 1 not found, -1
// after a reported error.
int LocateMedia(FileRef& ref, std::string_view name, int mediaClass, std::string& resolved);

// The name as media lookups use it: "\" and "/" separate segments, "." segments are dropped,
// ".." removes the segment before it, a leading ":" or ":/" is dropped, ASCII letters are
// lowered; double-byte characters stay as they are.
std::string NormaliseMediaName(std::string_view name);

// The priority lists from the compiled configuration: 5 image bytes (1 ".png", 2 ".bmp",
// 3 ".jpg", 4 ".gif", 5 ".psb") and 2 sound bytes (1 ".ogg", 2 ".wav").
void SetMediaPriorities(std::span<const uint8_t, 5> image, std::span<const uint8_t, 2> sound);

#pragma once
// UTF-8 to characters (code points) and back, for the few places that step through a text
// that is already UTF-8 (the dialogs' edit fields, the glyph renderer's character codes).
// Malformed bytes become U+FFFD.

#include <string>
#include <string_view>

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view characters);

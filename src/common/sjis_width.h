#pragma once
// Width conversion of Shift-JIS texts, as the code page's full-width and half-width mappings
// do it: ASCII and half-width katakana have full-width forms (a half-width kana followed by a
// voiced or semi-voiced mark becomes the one voiced full-width kana); full-width characters
// that have a single-byte form take it back (a voiced kana becomes the kana and its mark).

#include <string>
#include <string_view>

std::string SjisToFullWidth(std::string_view text);
std::string SjisToHalfWidth(std::string_view text);

#pragma once
// A game's title as the name of a folder or file of its own (its save folder when it is played
// through a shared engine, its screenshots).

#include <string>
#include <string_view>

// Shift-JIS in and out: the title without the characters file systems and other desktops
// refuse in a name (/ \ : * ? " < > | and control characters), blanks for them, no leading or
// trailing blanks and dots, at most 64 bytes cut at a character boundary; "game" when nothing
// is left.
std::string TitleAsFileName(std::string_view titleSjis);

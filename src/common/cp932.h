#pragma once
// Conversion between the engine's Shift-JIS texts (code page 932) and UTF-8, the encoding of
// every text that leaves the engine (window titles, message boxes, file names, standard error).
// Bytes that do not form a valid character are replaced (U+FFFD towards UTF-8, "?" towards
// CP932) so a damaged text is still shown rather than dropped.

#include <optional>
#include <string>
#include <string_view>

std::string Cp932ToUtf8(std::string_view sjis);
std::string Utf8ToCp932(std::string_view utf8);

// Strict forms: no value when any byte cannot be converted.
std::optional<std::string> Cp932ToUtf8Strict(std::string_view sjis);
std::optional<std::string> Utf8ToCp932Strict(std::string_view utf8);

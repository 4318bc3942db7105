#pragma once
// Character-wise work on Shift-JIS texts for the string commands: a double-byte character
// counts as one character, and case changes never touch the bytes of one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

size_t SjisCharacterCount(std::string_view text);
// The byte offset after the first `characters` characters; false when the text has fewer.
bool SjisCharacterOffset(std::string_view text, uint64_t characters, size_t& offset);

// The code page's multibyte case rules: ASCII letters and the full-width Latin letters
// (Ａ..Ｚ, ａ..ｚ) change case; every other character stays.
void SjisUpperMultibyte(std::string& text);
void SjisLowerMultibyte(std::string& text);

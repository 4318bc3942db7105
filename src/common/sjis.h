#pragma once
// Shift-JIS (code page 932) helpers. Engine texts and names stay Shift-JIS bytes; a lead byte
// and its trail byte are always stepped over together, so a trail byte that happens to look
// like an ASCII letter, "\" or "/" is never changed.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Lead bytes of a double-byte character: 0x81..0x9F and 0xE0..0xFC.
constexpr bool IsSjisLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Length in bytes of the character starting at `text[pos]`: 2 for a lead byte followed by
// another byte, otherwise 1.
size_t SjisCharLength(std::string_view text, size_t pos);

// ASCII case folding that leaves every double-byte character untouched.
void SjisLowerAscii(std::string& text);
void SjisUpperAscii(std::string& text);
std::string SjisLowerAsciiCopy(std::string_view text);

// Comparison that ignores the case of ASCII letters outside double-byte characters.
bool SjisEqualNoCase(std::string_view a, std::string_view b);

// The largest prefix of `text` no longer than `limit` bytes that does not split a
// double-byte character.
size_t SjisCutLength(std::string_view text, size_t limit);

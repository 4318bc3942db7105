/*
 * Rebuilds the one or two CP932 bytes of a code, high byte first, and returns the first character
 * of their conversion.
 */
#include "text/sjis_codepoint.h"

#include <string>

#include "common/cp932.h"
#include "common/utf8.h"

uint32_t CodepointOfSjis(uint16_t code) {
    std::string bytes;
    if (code > 0xFF) bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code & 0xFF);
    std::u32string characters = DecodeUtf8(Cp932ToUtf8(bytes));
    return characters.empty() ? 0xFFFD : characters[0];
}

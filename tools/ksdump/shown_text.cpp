/*
 * Walks Shift-JIS text one character at a time and builds printable UTF-8, with escapes for what
 * cannot be shown. Both public functions share one loop and differ in the outer quotes and in
 * whether backslashes and double quotes are escaped.
 */
#include "shown_text.h"

#include <cstdio>

#include "common/cp932.h"
#include "common/sjis.h"

namespace ksdump {

namespace {

std::string Hex(uint8_t b) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\x%02X", b);
    return buffer;
}

std::string Convert(std::string_view sjis, bool quoted) {
    std::string out;
    for (size_t i = 0; i < sjis.size();) {
        uint8_t b = static_cast<uint8_t>(sjis[i]);
        // Stepping by whole characters keeps a second byte of 0x5C from being taken for a
        // backslash: 0x83 0x5C is one katakana.
        size_t length = SjisCharLength(sjis, i);
        if (length == 2) {
            // A pair that does not convert becomes two escapes, so neither byte is lost.
            std::optional<std::string> utf8 = Cp932ToUtf8Strict(sjis.substr(i, 2));
            if (utf8) out += *utf8;
            else out += Hex(b) + Hex(static_cast<uint8_t>(sjis[i + 1]));
        } else if (quoted && b == '\\') {
            out += "\\\\";
        } else if (quoted && b == '"') {
            out += "\\\"";
        } else if (b == '\n') {
            out += "\\n";
        } else if (b == '\t') {
            out += "\\t";
        } else if (b < 0x20 || b >= 0x7F) {
            // Half-width katakana are characters of their own; other high bytes are raw.
            std::optional<std::string> utf8 = b >= 0xA1 && b <= 0xDF ? Cp932ToUtf8Strict(sjis.substr(i, 1)) : std::nullopt;
            out += utf8 ? *utf8 : Hex(b);
        } else {
            out += static_cast<char>(b);
        }
        i += length;
    }
    return out;
}

}  // namespace

std::string QuoteText(std::string_view sjis) { return "\"" + Convert(sjis, true) + "\""; }
std::string ShowText(std::string_view sjis) { return Convert(sjis, false); }

}  // namespace ksdump

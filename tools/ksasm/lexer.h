#pragma once
// Splits one logical source line into tokens. Sources are UTF-8; string literals are turned
// into the Shift-JIS bytes the engine works with here, "\xHH" writing a raw byte.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ksasm {

enum class TokenKind { Identifier, Integer, Real, String, Symbol, End };

struct Token {
    TokenKind mKind = TokenKind::End;
    std::string mText;      // identifier or symbol text (UTF-8); a string's Shift-JIS bytes
    uint64_t mInteger = 0;  // magnitude of an integer literal (hexadecimal: the bit pattern)
    bool mHex = false;
    double mReal = 0.0;
    bool mSpaceBefore = false;  // blank or start of line before the token
};

// Tokenizes `line`; on a mistake returns false with a message in `error`. A "//" outside a
// string ends the line.
bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error);

// Turns the escapes \\ \" \n \t \xHH of `text` into bytes and the UTF-8 around them into
// Shift-JIS. False with a message when a character has no Shift-JIS form or an escape is bad.
bool DecodeSourceText(std::string_view text, std::string& out, std::string& error, bool allowQuoteEscape = true);

bool IsIdentifierStart(unsigned char c);
bool IsIdentifierChar(unsigned char c);

}  // namespace ksasm

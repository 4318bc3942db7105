/*
 * Turns a line of UTF-8 source into tokens in one scan from left to right that stops at the first
 * mistake. Tokenize chooses the kind of token from its first byte and hands the inside of a string
 * literal to DecodeSourceText, which resolves the escapes and converts the text between them
 * through FlushUtf8. Nothing is remembered between calls: results and messages go into the
 * caller's objects. A successful scan ends the list with an End token, while a failed one leaves a
 * partial list without it.
 */
#include "lexer.h"

#include <cmath>
#include <cstdlib>

#include "common/cp932.h"

namespace ksasm {

// Bytes from 0x80 up count as letters, so a multi-byte UTF-8 character passes into an identifier
// whole without being decoded.
bool IsIdentifierStart(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80; }
bool IsIdentifierChar(unsigned char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Converts the collected UTF-8 in one go and empties it, so the same text cannot be appended
// twice. On failure the pending text is kept and nothing is appended.
bool FlushUtf8(std::string& pending, std::string& out, std::string& error) {
    if (pending.empty()) return true;
    std::optional<std::string> sjis = Utf8ToCp932Strict(pending);
    if (!sjis) {
        error = "text \"" + pending + "\" has a character without a Shift-JIS form";
        return false;
    }
    out += *sjis;
    pending.clear();
    return true;
}

// The symbols of the language, longest first so that "+=" wins over "+".
constexpr std::string_view kSymbols[] = {"+=", "-=", "*=", "/=", "%=", "&=", "|=", "^=", "==", "!=", "<=", ">=",
                                         "&&", "||", "+",  "-",  "*",  "/",  "%",  "&",  "|",  "^",  "<",  ">",
                                         "=",  "!",  "(",  ")",  "[",  "]",  ",",  ":",  "#",  "`",  "@"};

}  // namespace

// Plain characters and simple escapes wait in pending until a raw byte or the end of the text
// forces a conversion. For example, a\x82b converts a, appends the byte 0x82 untouched, then
// converts b. Without allowQuoteEscape, a backslash before a quote is an unknown escape.
bool DecodeSourceText(std::string_view text, std::string& out, std::string& error, bool allowQuoteEscape) {
    out.clear();
    std::string pending;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c != '\\') {
            pending += c;
            continue;
        }
        if (i + 1 >= text.size()) {
            error = "a backslash ends the text (write \\\\ for a backslash)";
            return false;
        }
        char e = text[++i];
        if (e == 'x') {
            int hi = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
            int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
            if (hi < 0 || lo < 0) {
                error = "\\x needs two hexadecimal digits";
                return false;
            }
            // The text before the escape has to reach the output first, or the raw byte would land
            // ahead of it.
            if (!FlushUtf8(pending, out, error)) return false;
            out += static_cast<char>(hi * 16 + lo);
            // i stands on the x here; this moves it to the second digit and the loop's own
            // increment steps past that.
            i += 2;
        } else if (e == 'n') {
            pending += '\n';
        } else if (e == 't') {
            pending += '\t';
        } else if (e == '\\' || (e == '"' && allowQuoteEscape)) {
            pending += e;
        } else {
            error = std::string("unknown escape \\") + e;
            return false;
        }
    }
    return FlushUtf8(pending, out, error);
}

bool Tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    out.clear();
    size_t i = 0;
    // Starts out true so that the first token counts as having a blank before it.
    bool space = true;
    while (i < line.size()) {
        unsigned char c = static_cast<unsigned char>(line[i]);
        if (c == ' ' || c == '\t' || c == '\r') {
            space = true;
            ++i;
            continue;
        }
        // Has to come before the symbol search, which would otherwise read two "/" tokens. A "//"
        // inside a string never gets here, because the string branch consumes the whole literal.
        if (line.substr(i, 2) == "//") break;
        Token token;
        token.mSpaceBefore = space;
        space = false;
        if (IsIdentifierStart(c)) {
            size_t start = i;
            while (i < line.size() && IsIdentifierChar(static_cast<unsigned char>(line[i]))) ++i;
            token.mKind = TokenKind::Identifier;
            token.mText = std::string(line.substr(start, i - start));
        } else if (c >= '0' && c <= '9') {
            size_t start = i;
            if (line.substr(i, 2) == "0x" || line.substr(i, 2) == "0X") {
                i += 2;
                size_t digits = 0;
                while (i < line.size() && HexDigit(line[i]) >= 0) {
                    // Each digit shifts in four bits. A 17th digit would push bits out at the top,
                    // which the digit count after the loop turns into an error; leading zeros
                    // count as digits too.
                    token.mInteger = token.mInteger << 4 | static_cast<uint64_t>(HexDigit(line[i]));
                    ++i;
                    ++digits;
                }
                if (digits == 0 || digits > 16) {
                    error = "a hexadecimal number needs 1 to 16 digits";
                    return false;
                }
                token.mKind = TokenKind::Integer;
                token.mHex = true;
            } else {
                bool real = false;
                while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
                if (i < line.size() && line[i] == '.') {
                    real = true;
                    ++i;
                    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
                }
                if (i < line.size() && (line[i] == 'e' || line[i] == 'E')) {
                    // The exponent is taken only if a digit follows the e and its optional sign.
                    // "2e-3" becomes a real, while "2e" leaves i on the e, which the check after
                    // the number then reports.
                    size_t e = i + 1;
                    if (e < line.size() && (line[e] == '+' || line[e] == '-')) ++e;
                    if (e < line.size() && line[e] >= '0' && line[e] <= '9') {
                        real = true;
                        i = e;
                        while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
                    }
                }
                std::string number(line.substr(start, i - start));
                if (real) {
                    token.mKind = TokenKind::Real;
                    token.mReal = std::strtod(number.c_str(), nullptr);
                    // strtod gives infinity for a value too large for a double, such as 1e999.
                    if (!std::isfinite(token.mReal)) {
                        error = "real number " + number + " is out of range";
                        return false;
                    }
                } else {
                    token.mKind = TokenKind::Integer;
                    for (char d : number) {
                        uint64_t digit = static_cast<uint64_t>(d - '0');
                        // Tests before multiplying, since unsigned arithmetic would wrap silently.
                        // With 1844674407370955161 read so far, a next digit 5 just fits the limit
                        // and a 6 is refused.
                        if (token.mInteger > (UINT64_MAX - digit) / 10) {
                            error = "number " + number + " is too large";
                            return false;
                        }
                        token.mInteger = token.mInteger * 10 + digit;
                    }
                }
            }
            // Rejects input such as 12ab or 0x1G, which would otherwise split into a number and an
            // identifier.
            if (i < line.size() && IsIdentifierChar(static_cast<unsigned char>(line[i]))) {
                error = "a number runs into \"" + std::string(line.substr(i, 1)) + "\"";
                return false;
            }
        } else if (c == '"') {
            size_t start = ++i;
            while (i < line.size() && line[i] != '"') {
                // Steps over the character after a backslash so that an escaped quote does not
                // close the literal. The escape itself is checked later by DecodeSourceText.
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                ++i;
            }
            if (i >= line.size()) {
                error = "a string is not closed";
                return false;
            }
            token.mKind = TokenKind::String;
            if (!DecodeSourceText(line.substr(start, i - start), token.mText, error)) return false;
            ++i;
        } else {
            bool found = false;
            // The first match wins, so this depends on the longer symbols standing first in the
            // table. At the end of the line substr returns fewer characters, and a two-character
            // symbol then simply fails to match.
            for (std::string_view symbol : kSymbols) {
                if (line.substr(i, symbol.size()) == symbol) {
                    token.mKind = TokenKind::Symbol;
                    token.mText = std::string(symbol);
                    i += symbol.size();
                    found = true;
                    break;
                }
            }
            if (!found) {
                error = "unexpected character \"" + std::string(line.substr(i, 1)) + "\"";
                return false;
            }
        }
        out.push_back(std::move(token));
    }
    // Even an empty line yields this token, so a reader of the list can stop on its kind instead
    // of checking the size.
    Token end;
    end.mSpaceBefore = true;
    out.push_back(end);
    return true;
}

}  // namespace ksasm

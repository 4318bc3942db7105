/*
 * Walks Shift-JIS text character by character, with SjisCharLength setting every step, so folding,
 * comparing and cutting agree on where characters begin. Positions must start at a character
 * boundary.
 */
#include "common/sjis.h"

namespace {

constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
constexpr char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

template <char (*Fold)(char)>
void FoldAscii(std::string& text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = SjisCharLength(text, i);
        // In the pair 83 41 the second byte equals "A" but is skipped with its lead byte.
        if (n == 1) text[i] = Fold(text[i]);
        i += n;
    }
}

}  // namespace

size_t SjisCharLength(std::string_view text, size_t pos) {
    if (pos + 1 < text.size() && IsSjisLeadByte(static_cast<uint8_t>(text[pos]))) return 2;
    return 1;
}

void SjisLowerAscii(std::string& text) { FoldAscii<LowerAscii>(text); }
void SjisUpperAscii(std::string& text) { FoldAscii<UpperAscii>(text); }

std::string SjisLowerAsciiCopy(std::string_view text) {
    std::string copy(text);
    SjisLowerAscii(copy);
    return copy;
}

bool SjisEqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size();) {
        // Measuring `a` alone is enough: each earlier character matched, so both texts are at the
        // same boundary.
        size_t n = SjisCharLength(a, i);
        if (n == 2) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
        } else if (LowerAscii(a[i]) != LowerAscii(b[i])) {
            return false;
        }
        i += n;
    }
    return true;
}

size_t SjisCutLength(std::string_view text, size_t limit) {
    size_t end = 0;
    while (end < text.size()) {
        size_t n = SjisCharLength(text, end);
        // With characters of 1, 2 and 2 bytes and a limit of 4, the cut is at 3.
        if (end + n > limit) break;
        end += n;
    }
    return end;
}

/*
 * Counts, locates and changes the case of characters by walking a text with SjisCharLength, so
 * each step lands on the start of a character. Case changes happen in place and keep the byte
 * length.
 */
#include "common/sjis_text.h"

#include "common/sjis.h"

namespace {

constexpr uint8_t kFullWidthLatinLead = 0x82;
constexpr uint8_t kFullWidthUpperFirst = 0x60, kFullWidthUpperLast = 0x79;  // Ａ..Ｚ
constexpr uint8_t kFullWidthLowerFirst = 0x81, kFullWidthLowerLast = 0x9A;  // ａ..ｚ
// The distance is 0x21, so full-width A (82 60) becomes 82 81 and Z (82 79) becomes 82 9A.
constexpr uint8_t kFullWidthCaseDistance = kFullWidthLowerFirst - kFullWidthUpperFirst;

template <bool Upper>
void ChangeCase(std::string& text) {
    for (size_t i = 0; i < text.size();) {
        size_t n = SjisCharLength(text, i);
        uint8_t b = static_cast<uint8_t>(text[i]);
        if (n == 1) {
            if (Upper && b >= 'a' && b <= 'z') text[i] = static_cast<char>(b - 'a' + 'A');
            if (!Upper && b >= 'A' && b <= 'Z') text[i] = static_cast<char>(b - 'A' + 'a');
        } else if (b == kFullWidthLatinLead) {
            // Reading i + 1 stays inside the text, because a length of 2 is reported only when a
            // second byte exists.
            uint8_t t = static_cast<uint8_t>(text[i + 1]);
            if (Upper && t >= kFullWidthLowerFirst && t <= kFullWidthLowerLast)
                text[i + 1] = static_cast<char>(t - kFullWidthCaseDistance);
            if (!Upper && t >= kFullWidthUpperFirst && t <= kFullWidthUpperLast)
                text[i + 1] = static_cast<char>(t + kFullWidthCaseDistance);
        }
        i += n;
    }
}

}  // namespace

size_t SjisCharacterCount(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += SjisCharLength(text, i)) ++count;
    return count;
}

bool SjisCharacterOffset(std::string_view text, uint64_t characters, size_t& offset) {
    size_t at = 0;
    for (uint64_t c = 0; c < characters; ++c) {
        // Asking for exactly as many characters as the text has succeeds with the offset at its
        // end; one more fails and leaves `offset` unchanged.
        if (at >= text.size()) return false;
        at += SjisCharLength(text, at);
    }
    offset = at;
    return true;
}

void SjisUpperMultibyte(std::string& text) { ChangeCase<true>(text); }
void SjisLowerMultibyte(std::string& text) { ChangeCase<false>(text); }

/*
 * Converts texts between half-width and full-width forms through lookup tables that are built on
 * first use and then shared by both directions. The tables start from Unicode forms and pass
 * through the code page conversion, and each full-width entry also feeds the reverse map. Both
 * converters walk the text character by character and copy whatever has no mapping unchanged.
 */
#include "common/sjis_width.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "common/cp932.h"
#include "common/sjis.h"

namespace {

constexpr uint8_t kFirstKana = 0xA1, kLastKana = 0xDF, kVoicedMark = 0xDE, kSemiVoicedMark = 0xDF;
constexpr size_t kKanaCount = kLastKana - kFirstKana + 1;
constexpr uint8_t kFirstAscii = 0x20, kLastAscii = 0x7E;
constexpr size_t kAsciiCount = kLastAscii - kFirstAscii + 1;

// The full-width forms of the half-width kana 0xA1..0xDF, in byte order.
constexpr const char* kFullKana[kKanaCount] = {
    "。", "「", "」", "、", "・", "ヲ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ャ", "ュ", "ョ", "ッ", "ー",
    "ア", "イ", "ウ", "エ", "オ", "カ", "キ", "ク", "ケ", "コ", "サ", "シ", "ス", "セ", "ソ", "タ",
    "チ", "ツ", "テ", "ト", "ナ", "ニ", "ヌ", "ネ", "ノ", "ハ", "ヒ", "フ", "ヘ", "ホ", "マ", "ミ",
    "ム", "メ", "モ", "ヤ", "ユ", "ヨ", "ラ", "リ", "ル", "レ", "ロ", "ワ", "ン", "゛", "゜"};

// A half-width kana and the mark byte after it, with the single full-width kana (UTF-8) that
// replaces the pair.
struct Composed {
    uint8_t mKana;
    uint8_t mMark;
    const char* mFull;
};
constexpr Composed kComposed[] = {
    {0xB3, kVoicedMark, "ヴ"},     {0xB6, kVoicedMark, "ガ"},     {0xB7, kVoicedMark, "ギ"},
    {0xB8, kVoicedMark, "グ"},     {0xB9, kVoicedMark, "ゲ"},     {0xBA, kVoicedMark, "ゴ"},
    {0xBB, kVoicedMark, "ザ"},     {0xBC, kVoicedMark, "ジ"},     {0xBD, kVoicedMark, "ズ"},
    {0xBE, kVoicedMark, "ゼ"},     {0xBF, kVoicedMark, "ゾ"},     {0xC0, kVoicedMark, "ダ"},
    {0xC1, kVoicedMark, "ヂ"},     {0xC2, kVoicedMark, "ヅ"},     {0xC3, kVoicedMark, "デ"},
    {0xC4, kVoicedMark, "ド"},     {0xCA, kVoicedMark, "バ"},     {0xCB, kVoicedMark, "ビ"},
    {0xCC, kVoicedMark, "ブ"},     {0xCD, kVoicedMark, "ベ"},     {0xCE, kVoicedMark, "ボ"},
    {0xCA, kSemiVoicedMark, "パ"}, {0xCB, kSemiVoicedMark, "ピ"}, {0xCC, kSemiVoicedMark, "プ"},
    {0xCD, kSemiVoicedMark, "ペ"}, {0xCE, kSemiVoicedMark, "ポ"},
};

struct WidthTables {
    std::array<std::string, kAsciiCount> mFullAscii;
    std::array<std::string, kKanaCount> mFullKana;
    std::map<std::pair<uint8_t, uint8_t>, std::string> mComposed;  // (kana, mark) -> full width
    std::map<uint16_t, std::string> mHalf;                          // full-width code -> bytes
};

// A character the code page cannot express gives an empty string, which the tables and converters
// treat as "no mapping".
std::string Sjis(const std::string& utf8) { return Utf8ToCp932Strict(utf8).value_or(std::string()); }

// Needs at least two bytes. The lead byte goes in the high half, so 82 60 gives 0x8260; the
// uint8_t casts keep bytes above 0x7F from being sign-extended.
uint16_t CodeOf(const std::string& sjis) {
    return static_cast<uint16_t>((static_cast<uint8_t>(sjis[0]) << 8) | static_cast<uint8_t>(sjis[1]));
}

void AddHalf(WidthTables& t, const std::string& full, std::string half) {
    // The size test keeps empty conversions away from CodeOf. emplace does not overwrite, so the
    // first half-width form added for a code stays.
    if (full.size() == 2) t.mHalf.emplace(CodeOf(full), std::move(half));
}

// Made once from the Unicode forms, so the code page's own bytes are used.
WidthTables BuildTables() {
    WidthTables t;
    for (size_t i = 0; i < kAsciiCount; ++i) {
        // The space maps to U+3000, apart from the run that starts at U+FF01 for "!". For "A", i
        // is 33 and u is U+FF21, encoded below as EF BC A1; all these characters need exactly
        // three UTF-8 bytes.
        char32_t u = i == 0 ? U'\u3000' : static_cast<char32_t>(0xFF01 + i - 1);
        std::string utf8 = {static_cast<char>(0xE0 | (u >> 12)), static_cast<char>(0x80 | ((u >> 6) & 0x3F)),
                            static_cast<char>(0x80 | (u & 0x3F))};
        t.mFullAscii[i] = Sjis(utf8);
        AddHalf(t, t.mFullAscii[i], std::string(1, static_cast<char>(kFirstAscii + i)));
    }
    for (size_t i = 0; i < kKanaCount; ++i) {
        t.mFullKana[i] = Sjis(kFullKana[i]);
        AddHalf(t, t.mFullKana[i], std::string(1, static_cast<char>(kFirstKana + i)));
    }
    for (const Composed& c : kComposed) {
        std::string full = Sjis(c.mFull);
        t.mComposed[{c.mKana, c.mMark}] = full;
        // The reverse form is two bytes, kana then mark, so a voiced kana grows back into the pair
        // it was composed from.
        AddHalf(t, full, std::string{static_cast<char>(c.mKana), static_cast<char>(c.mMark)});
    }
    return t;
}

const WidthTables& Tables() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const WidthTables tables = BuildTables();
    return tables;
}

}  // namespace

std::string SjisToFullWidth(std::string_view text) {
    const WidthTables& t = Tables();
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t n = SjisCharLength(text, i);
        uint8_t b = static_cast<uint8_t>(text[i]);
        if (n == 1 && b >= kFirstAscii && b <= kLastAscii && !t.mFullAscii[b - kFirstAscii].empty()) {
            out += t.mFullAscii[b - kFirstAscii];
        } else if (n == 1 && b >= kFirstKana && b <= kLastKana) {
            // At the end of the text `next` is 0, which is no mark in the table, so the lookup
            // fails and the kana is converted alone.
            uint8_t next = i + 1 < text.size() ? static_cast<uint8_t>(text[i + 1]) : 0;
            auto composed = t.mComposed.find({b, next});
            if (composed != t.mComposed.end() && !composed->second.empty()) {
                out += composed->second;
                // Skips the mark, which is already part of the composed kana. B6 DE uses up both
                // bytes as one character, while B1 DE has no composed form, so the mark is
                // converted by itself on the next pass.
                ++i;
            } else {
                out += t.mFullKana[b - kFirstKana].empty() ? std::string(1, static_cast<char>(b)) : t.mFullKana[b - kFirstKana];
            }
        } else {
            out.append(text.substr(i, n));
        }
        i += n;
    }
    return out;
}

std::string SjisToHalfWidth(std::string_view text) {
    const WidthTables& t = Tables();
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t n = SjisCharLength(text, i);
        // Single bytes skip the lookup and are copied, so text that is already half-width passes
        // through unchanged.
        auto half = n == 2 ? t.mHalf.find(CodeOf(std::string(text.substr(i, 2)))) : t.mHalf.end();
        if (half != t.mHalf.end()) out += half->second;
        else out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

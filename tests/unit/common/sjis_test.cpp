#include "common/sjis.h"

#include <gtest/gtest.h>

TEST(Sjis, LeadByteRanges) {
    EXPECT_FALSE(IsSjisLeadByte(0x80));
    EXPECT_TRUE(IsSjisLeadByte(0x81));
    EXPECT_TRUE(IsSjisLeadByte(0x9F));
    EXPECT_FALSE(IsSjisLeadByte(0xA0));
    EXPECT_FALSE(IsSjisLeadByte(0xDF));
    EXPECT_TRUE(IsSjisLeadByte(0xE0));
    EXPECT_TRUE(IsSjisLeadByte(0xFC));
    EXPECT_FALSE(IsSjisLeadByte(0xFD));
}

// "ソ" is 0x83 0x5C: its trail byte is a backslash, and "ａ" (0x82 0x81) and "Ａ" (0x82 0x60)
// are letters in Shift-JIS that ASCII folding must not touch; 0x83 0x41 ("ア") has an "A" trail.
TEST(Sjis, CaseFoldingNeverTouchesTrailBytes) {
    std::string text = "AB\x83\x41Z\x82\x60";
    SjisLowerAscii(text);
    EXPECT_EQ(text, "ab\x83\x41z\x82\x60");
    SjisUpperAscii(text);
    EXPECT_EQ(text, "AB\x83\x41Z\x82\x60");
}

TEST(Sjis, LeadByteAtTheEndStandsAlone) {
    std::string text = "A\x83";
    EXPECT_EQ(SjisCharLength(text, 1), 1u);
    SjisLowerAscii(text);
    EXPECT_EQ(text, "a\x83");
}

TEST(Sjis, EqualNoCase) {
    EXPECT_TRUE(SjisEqualNoCase("KSBIN\\Kse.kbn", "ksbin\\kse.kbn"));
    EXPECT_FALSE(SjisEqualNoCase("\x83\x41", "\x83\x61"));
    EXPECT_FALSE(SjisEqualNoCase("abc", "abcd"));
}

TEST(Sjis, CutNeverSplitsACharacter) {
    const std::string text = "ab\x83\x5C" "c";
    EXPECT_EQ(SjisCutLength(text, 3), 2u);
    EXPECT_EQ(SjisCutLength(text, 4), 4u);
    EXPECT_EQ(SjisCutLength(text, 99), 5u);
}

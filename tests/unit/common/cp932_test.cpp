/*
 * Checks conversion between CP932 and UTF-8 in both directions on fixed byte strings. The plain
 * functions put a replacement where input cannot be converted, while the Strict ones return no
 * value.
 */
#include "common/cp932.h"

#include <gtest/gtest.h>

TEST(Cp932, RoundTripsJapaneseText) {
    const std::string sjis = "\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7";  // 終了します
    const std::string utf8 = "\xE7\xB5\x82\xE4\xBA\x86\xE3\x81\x97\xE3\x81\xBE\xE3\x81\x99";
    EXPECT_EQ(Cp932ToUtf8(sjis), utf8);
    EXPECT_EQ(Utf8ToCp932(utf8), sjis);
}

TEST(Cp932, HalfWidthKatakanaAndAscii) {
    EXPECT_EQ(Cp932ToUtf8("a\xB1"), "a\xEF\xBD\xB1");  // ｱ
    EXPECT_EQ(Utf8ToCp932("a\xEF\xBD\xB1"), "a\xB1");
}

TEST(Cp932, DamagedBytesAreReplacedNotDropped) {
    // 0x81 is a lead byte without its trail byte; it becomes U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(Cp932ToUtf8("a\x81"), "a\xEF\xBF\xBD");
    EXPECT_EQ(Utf8ToCp932("a\xF0\x9F\x98\x80" "b"), "a?b");  // no CP932 form for an emoji
    EXPECT_FALSE(Cp932ToUtf8Strict("a\x81").has_value());
    EXPECT_FALSE(Utf8ToCp932Strict("\xFF").has_value());
}

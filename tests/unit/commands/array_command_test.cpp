// ARRAY: conversions, substrings, width and case, resizing, insertion, deletion and resets.

#include <gtest/gtest.h>

#include "commands/array_command.h"
#include "common/cp932.h"
#include "common/sjis_text.h"
#include "common/sjis_width.h"
#include "game_fixture.h"

namespace {

// Numbers follow declaration order: Game declares r, f and s first, so they stay 1000 to 1002, and
// whatever a test adds through `more` starts at 1003.
constexpr uint32_t R = 1000;  // "var int r[8]"
constexpr uint32_t F = 1001;  // "var real f[4]"
constexpr uint32_t S = 1002;  // "var str s[8]"

class ArrayTest : public GameFixture {
protected:
    // RunBody starts the engine afresh, so nothing set by an earlier call in the same test
    // survives into the next. The appended END_PROGRAM ends the run before its frame limit. An
    // empty result means that no error was reported.
    std::vector<int32_t> Game(const std::string& body, const std::string& more = "") {
        return RunBody("var int r[8]\nvar real f[4]\nvar str s[8]\n" + more, body + "\nEND_PROGRAM");
    }
};

std::string Utf8(const std::string& sjis) { return Cp932ToUtf8(sjis); }

TEST(SjisWidthTest, FullAndHalfWidthForms) {
    struct Case {
        const char* mHalf;
        const char* mFull;
    } cases[] = {
        {"Ab1 ~", "Ａｂ１　～"},
        {"ｶﾞｷﾞﾊﾟｳﾞｱ", "ガギパヴア"},
        {"ｶ゛", "カ゛"},
        {"｡｢｣､･ｰﾞﾟ", "。「」、・ー゛゜"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8(SjisToFullWidth(Sjis(c.mHalf))), c.mFull) << c.mHalf;
        // Narrowing cannot restore the third row: カ゛ becomes ｶﾞ with a half-width mark, although
        // that row's half-width column keeps ゛ at full width.
        EXPECT_EQ(Utf8(SjisToHalfWidth(Sjis(c.mFull))), std::string(c.mHalf) == "ｶ゛" ? "ｶﾞ" : c.mHalf) << c.mFull;
    }
    // Characters without another form stay as they are.
    EXPECT_EQ(Utf8(SjisToHalfWidth(Sjis("漢字ひらがな"))), "漢字ひらがな");
    EXPECT_EQ(Utf8(SjisToFullWidth(Sjis("漢字\t"))), "漢字\t");
}

TEST(SjisTextTest, CaseRulesAndCharacterCounts) {
    std::string t = Sjis("aZｂＹ表z");
    SjisUpperMultibyte(t);
    EXPECT_EQ(Utf8(t), "AZＢＹ表Z");
    SjisLowerMultibyte(t);
    EXPECT_EQ(Utf8(t), "azｂｙ表z");
    // 表 has the trail byte 0x5C, which is not a letter nor a separator.
    EXPECT_EQ(SjisCharacterCount(Sjis("表a日")), 3u);
    size_t offset = 0;
    EXPECT_TRUE(SjisCharacterOffset(Sjis("表a日"), 2, offset));
    EXPECT_EQ(offset, 3u);
    EXPECT_FALSE(SjisCharacterOffset(Sjis("表a"), 3, offset));
}

TEST(NumberTextTest, TextsAsArrayConversionReadsThem) {
    // A hexadecimal text may fill all 64 bits, which gives -1, but a longer one is refused. An
    // empty text counts as the integer 0, while a bare 0x is refused.
    struct Case {
        const char* mText;
        bool mOk, mReal;
        int64_t mInt;
        double mValue;
    } cases[] = {
        {"0x10", true, false, 16, 0},  {"0xFFFFFFFFFFFFFFFF", true, false, -1, 0},
        {"0x", false, false, 0, 0},    {"0x10000000000000000", false, false, 0, 0},
        {"12", true, false, 12, 0},    {"-12", true, false, -12, 0},
        {"12.5", true, true, 0, 12.5}, {"", true, false, 0, 0},
        {"12a", false, false, 0, 0},   {"1 2", false, false, 0, 0},
    };
    for (const Case& c : cases) {
        NumberText n;
        EXPECT_EQ(ParseNumberText(c.mText, n), c.mOk) << c.mText;
        if (!c.mOk) continue;
        EXPECT_EQ(n.mReal, c.mReal) << c.mText;
        // Compares the field that mReal selects; the other column is filler, as for 12.5, whose
        // integer column holds 0.
        if (c.mReal) EXPECT_DOUBLE_EQ(n.mValue, c.mValue);
        else EXPECT_EQ(n.mInt, c.mInt) << c.mText;
    }
}

TEST_F(ArrayTest, ConversionsAndSubstrings) {
    ASSERT_EQ(Game(R"(
LET r[0] = -42
ARRAY SOURCE=r[0], DEST=s[0], CONVERT=1
LET f[0] = 1.5
ARRAY SOURCE=f[0], DEST=s[1], CONVERT=1
LET s[2] = "0x1F"
ARRAY SOURCE=s[2], DEST=r[1], CONVERT=1
LET s[2] = "2.75"
ARRAY SOURCE=s[2], DEST=f[1], CONVERT=1
LET s[3] = "abcdef"
ARRAY SOURCE=s[3], DEST=s[4], SUBSTRING=1, POSITION=2, LENGTH=3
ARRAY SOURCE=s[3], DEST=s[5], REMOVE=1, POSITION=2, LENGTH=3
LET s[6] = "日本語です"
ARRAY SOURCE=s[6], SUBSTRING=1, POSITION=0, LENGTH=2
ARRAY SOURCE=s[3], DEST=s[7], SUBSTRING=1, POSITION=4)"),
              std::vector<int32_t>{});
    EXPECT_EQ(Text(S, 0), "-42");
    EXPECT_EQ(Text(S, 1), "1.500000");
    EXPECT_EQ(Int(R, 1), 31);
    EXPECT_DOUBLE_EQ(Real(F, 1), 2.75);
    // Positions count from 1, so POSITION=2 with LENGTH=3 takes b, c and d; removing the same
    // range leaves a, e and f.
    EXPECT_EQ(Text(S, 4), "bcd");
    EXPECT_EQ(Text(S, 5), "aef");
    // No DEST was given, so the result replaced the source. POSITION=0 starts at the first
    // character, and LENGTH=2 counts characters, not bytes.
    EXPECT_EQ(Text(S, 6), "日本");
    EXPECT_EQ(Text(S, 7), "def");

    // In a text of six characters, POSITION=7 starts past the end and POSITION=5 with LENGTH=3
    // would need a seventh. REMOVE has similar bounds but reports its own numbers.
    struct Case {
        const char* mBody;
        int32_t mError;
    } cases[] = {
        {"LET s[0] = \"abcdef\"\nARRAY SOURCE=s[0], DEST=s[1], SUBSTRING=1, POSITION=7, LENGTH=1", 120010},
        {"LET s[0] = \"abcdef\"\nARRAY SOURCE=s[0], DEST=s[1], SUBSTRING=1, POSITION=5, LENGTH=3", 120020},
        {"LET s[0] = \"abcdef\"\nARRAY SOURCE=s[0], REMOVE=1, POSITION=9, LENGTH=1", 120110},
        {"LET s[0] = \"abcdef\"\nARRAY SOURCE=s[0], REMOVE=1, POSITION=1, LENGTH=7", 120120},
        {"ARRAY SOURCE=r[0], DEST=r[1], CONVERT=1", 108200},
        {"LET s[0] = \"12a\"\nARRAY SOURCE=s[0], DEST=r[1], CONVERT=1", 108210},
        {"ARRAY SOURCE=r[0], DEST=s[1], SUBSTRING=1, POSITION=1", 108220},
        {"ARRAY SOURCE=s[0], DEST=r[1], UPPER=1", 108220},
    };
    for (const Case& c : cases) EXPECT_EQ(Game(c.mBody), std::vector<int32_t>{c.mError}) << c.mBody;
}

TEST_F(ArrayTest, WidthAndCaseIntoTheDestination) {
    ASSERT_EQ(Game(R"(
LET s[0] = "abｶﾞＸ"
ARRAY SOURCE=s[0], DEST=s[1], WIDE=1
ARRAY SOURCE=s[0], DEST=s[2], NARROW=1
ARRAY SOURCE=s[0], DEST=s[3], UPPER=1
ARRAY SOURCE=s[0], DEST=s[4], UPPER_MB=1
ARRAY SOURCE=s[3], DEST=s[5], LOWER=1
ARRAY SOURCE=s[4], DEST=s[6], LOWER_MB=1)"),
              std::vector<int32_t>{});
    EXPECT_EQ(Text(S, 1), "ａｂガＸ");
    EXPECT_EQ(Text(S, 2), "abｶﾞX");
    EXPECT_EQ(Text(S, 3), "ABｶﾞＸ");
    EXPECT_EQ(Text(S, 4), "ABｶﾞＸ");
    // Here the two kinds of case change part: LOWER leaves the double-byte Ｘ, and LOWER_MB makes
    // it ｘ. The two uppercase results above match because Ｘ was a capital from the start.
    EXPECT_EQ(Text(S, 5), "abｶﾞＸ");
    EXPECT_EQ(Text(S, 6), "abｶﾞｘ");
}

TEST_F(ArrayTest, ResizeInsertAndDelete) {
    ASSERT_EQ(Game(R"(
LET a[0] = 1
LET a[1] = 2
LET a[2] = 3
ARRAY SOURCE=a, INSERT=0
LET r[0] = a[0] * 100 + a[1] * 10 + a[2]
ARRAY SOURCE=a, DELETE=0
ARRAY SOURCE=a, DELETE=0
LET r[1] = a[0] * 100 + a[1] * 10 + a[2]
ARRAY SOURCE=a, INSERT=7
ARRAY SOURCE=a, DELETE=-1
LET r[2] = a[0] * 100 + a[1] * 10 + a[2]
LET b[4] = 9
ARRAY SOURCE=b, RESIZE+=3
VAR_INFO SOURCE=b, TARGET=r[3], DIM1=1
LET r[4] = b[4] * 10 + b[7]
ARRAY SOURCE=b, RESIZE/=0
VAR_INFO SOURCE=b, TARGET=r[5], DIM1=1
LET t[0] = "x"
LET t[1] = "y"
ARRAY SOURCE=t, INSERT=0
LET s[0] = t[0] + "|" + t[1])",
                   "var int a[3]\nvar int b[5]\nvar str t[2]"),
              std::vector<int32_t>{});
    // The digits show a[0], a[1] and a[2] in order. INSERT keeps the size at three, so the new 0
    // pushes the old last element out.
    EXPECT_EQ(Int(R, 0), 12);   // 0, 1, 2
    EXPECT_EQ(Int(R, 1), 200);  // 2, 0, 0
    EXPECT_EQ(Int(R, 2), 200);  // an index outside the array changes nothing
    EXPECT_EQ(Int(R, 3), 8);
    // The old element b[4] keeps its 9 and the added b[7] starts at 0, hence 9 * 10 + 0.
    EXPECT_EQ(Int(R, 4), 90);
    // Dividing the size by 0 leaves it at eight and reports nothing.
    EXPECT_EQ(Int(R, 5), 8);
    EXPECT_EQ(Text(S, 0), "|x");

    // A refused resize adds no number to the reports, so its message is looked for in the printed
    // text.
    EXPECT_EQ(Game("ARRAY SOURCE=m, RESIZE=4", "var int m[2, 2]"), std::vector<int32_t>{});
    EXPECT_NE(Printed().find("この変数は１次元配列ではありません。"), std::string::npos) << Printed();
    // r has eight elements, so taking eight away would leave a size of 0.
    EXPECT_EQ(Game("ARRAY SOURCE=r, RESIZE-=8"), std::vector<int32_t>{});
    EXPECT_NE(Printed().find("変更後の配列サイズが不正です。"), std::string::npos) << Printed();
}

TEST_F(ArrayTest, ResetDeclaresChosenGlobalsAgain) {
    ASSERT_EQ(Game(R"(
LET g1 = 10
LET g2 = 20
LET k1 = 30
LET t1 = "changed"
LET h[1] = 5
ARRAY RESET=1, RESET_INT1=1, RESET_STR1=1)",
                   "var int g1 = 1\nvar int g2 category 2 = 2\nvar keep int k1 = 3\nvar str t1 = \"a\" + \"b\"\n"
                   "var int h[3] = 4"),
              std::vector<int32_t>{});
    // 1003 to 1007 are g1, g2, k1, t1 and h. g1, t1 and h[1] return to their declared values,
    // while g2 of category 2 and the keep variable k1 hold what the script set.
    EXPECT_EQ(Int(1003), 1);
    EXPECT_EQ(Int(1004), 20);
    EXPECT_EQ(Int(1005), 30);
    EXPECT_EQ(Text(1006), "ab");
    EXPECT_EQ(Int(1007, 1), 4);
}

}  // namespace

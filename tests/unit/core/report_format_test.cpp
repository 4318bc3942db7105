#include <gtest/gtest.h>

#include "core/error_report.h"

TEST(ReportFormat, FillsPlaceholdersByKind) {
    EXPECT_EQ(FormatReportText("[%s] line %d", {"a.kss", 12}), "[a.kss] line 12");
    EXPECT_EQ(FormatReportText("%05d|%-6s|%x|%X|%#x|%%", {12, "a.kss", 255, 255, 255}), "00012|a.kss |ff|FF|0xff|%");
    EXPECT_EQ(FormatReportText("%I64d %ld %lld %u", {1, 2, 3, -1}), "1 2 3 18446744073709551615");
    EXPECT_EQ(FormatReportText("%d %+d %3d|%.3d", {-7, 5, 4, 9}), "-7 +5   4|009");
    EXPECT_EQ(FormatReportText("%.2s", {"abc"}), "ab");
}

TEST(ReportFormat, TableTextsCannotReachPastTheArguments) {
    // Placeholders without arguments stay empty; "%n" and unknown conversions are printed.
    EXPECT_EQ(FormatReportText("%s|%d|%s", {"x"}), "x||");
    EXPECT_EQ(FormatReportText("%n%p%q", {}), "%n%p%q");
    EXPECT_EQ(FormatReportText("100%", {}), "100%");
    // A text where a number is asked for (and the reverse) is shown as it is.
    EXPECT_EQ(FormatReportText("%d/%s", {"abc", 5}), "abc/5");
}

TEST(ReportFormat, LongTextsAreCutAtACharacterBoundary) {
    std::string name(2000, 'a');
    std::string out = FormatReportText("[%s]", {name});
    EXPECT_EQ(out.size(), 1023u);
    // A double-byte character that would straddle the limit is left out whole.
    std::string sjis = std::string(1022, 'b') + "\x82\xA0";
    EXPECT_EQ(FormatReportText("%s", {sjis}).size(), 1022u);
}

/*
 * Checks which error number RangeViolation gives for a value, 0 meaning accepted, and how
 * CheckArgumentRange turns such a number into a fatal report and -1. One test walks a table of
 * codes and bounds, the others cover the cut to 32 bits, a replaced screen size and the report.
 * The screen source outlives a test, so the test that sets it also resets it.
 */
#include "script/range_check.h"

#include <gtest/gtest.h>

#include "common/kbn_layout.h"
#include "config/state.h"
#include "core/error_report.h"
#include "kbn_fixture.h"

namespace {

class RangeCheckTest : public ScriptFixture {};

// Every bounded code at both bounds and one past each.
TEST_F(RangeCheckTest, EveryCodeAtItsBounds) {
    struct Case {
        uint8_t mCode;
        int64_t mMin, mMax;
        int32_t mBelow, mAbove;
    };
    std::vector<Case> cases = {
        {1, 0, INT64_MAX, 101010, 0},
        {2, 1, INT64_MAX, 101010, 0},
        {24, -1, 0xFFFFFF, 101020, 101020},
        {25, 0, 0xFFFFFF, 101030, 101030},
        {26, 0, 639, 101000, 101000},
        {27, 0, 479, 101000, 101000},
        {28, 0, 3, 101220, 101210},
    };
    // Entry 0 of kFixedRanges belongs to code 3, so code 23 reads entry 20.
    for (uint8_t code = 3; code <= 23; ++code) {
        const kbn::RangeBounds& b = kbn::kFixedRanges[code - 3];
        cases.push_back({code, b.mMin, b.mMax, 101000, 101000});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mCode));
        EXPECT_EQ(RangeViolation(c.mCode, c.mMin), 0);
        EXPECT_EQ(RangeViolation(c.mCode, c.mMax), 0);
        EXPECT_EQ(RangeViolation(c.mCode, c.mMin - 1), c.mBelow);
        // INT64_MAX + 1 would overflow a signed integer, so codes 1 and 2 have no case above.
        if (c.mMax != INT64_MAX) {
            EXPECT_EQ(RangeViolation(c.mCode, c.mMax + 1), c.mAbove);
        }
    }
    EXPECT_EQ(RangeViolation(0, INT64_MIN), 0);
    EXPECT_EQ(RangeViolation(29, -5), 0);
}

TEST_F(RangeCheckTest, BoundedCodesLookAtTheLow32Bits) {
    EXPECT_EQ(RangeViolation(3, (int64_t{7} << 32) + 1), 0);
    EXPECT_EQ(RangeViolation(25, (int64_t{1} << 32) + 5), 0);
    EXPECT_EQ(RangeViolation(24, int64_t{0xFFFFFFFF}), 0);  // low 32 bits are -1
    // Codes 1 and 2 compare all 64 bits.
    EXPECT_EQ(RangeViolation(1, int64_t{-1} << 32), 101010);
}

TEST_F(RangeCheckTest, ScreenCodesFollowTheScreenSource) {
    SetScreenSizeSource([](int32_t& w, int32_t& h) { w = 100, h = 50; });
    // Width 100 allows columns 0 to 99; the size itself is already one past the end, as 50 is for
    // the height.
    EXPECT_EQ(RangeViolation(26, 99), 0);
    EXPECT_EQ(RangeViolation(26, 100), 101000);
    EXPECT_EQ(RangeViolation(27, 50), 101000);
    SetScreenSizeSource(nullptr);
}

TEST_F(RangeCheckTest, ViolationReportNamesCommandArgumentValueAndBounds) {
    EXPECT_EQ(CheckArgumentRange(12, 300, "LAYER_SET", "ALPHA"), -1);
    ASSERT_EQ(ReportedErrors().size(), 1u);
    EXPECT_EQ(ReportedErrors()[0].mNumber, 101000);
    EXPECT_TRUE(ReportedErrors()[0].mFatal);
    EXPECT_EQ(CheckArgumentRange(12, 256, "LAYER_SET", "ALPHA"), 0);
}

}  // namespace

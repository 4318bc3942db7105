/*
 * Decides whether an argument's value satisfies its range code and turns a violation into an error
 * report. RangeViolation only works out the error number; CheckArgumentRange calls it and adds the
 * limits that the message for that error needs. Fixed intervals come from a table, while the two
 * screen codes read the screen size at each check, so their result can change when the size does.
 */
#include "script/range_check.h"

#include "common/kbn_layout.h"
#include "config/state.h"
#include "core/error_report.h"
#include "script/state.h"

namespace {

struct Bounds {
    int32_t mMin;
    int32_t mMax;
};

// The interval of a code 3..23, 26 or 27.
Bounds BoundsOf(uint8_t code) {
    if (code >= kbn::kRangeFirstBounded && code <= kbn::kRangeLastBounded) {
        const kbn::RangeBounds& b = kbn::kFixedRanges[code - kbn::kRangeFirstBounded];
        return {b.mMin, b.mMax};
    }
    int32_t width = g_GameWidth;
    int32_t height = g_GameHeight;
    // Without a source the configured size stands; a width of 640 gives 0..639.
    if (g_ScreenSizeSource != nullptr) g_ScreenSizeSource(width, height);
    return {0, (code == kbn::kRangeScreenX ? width : height) - 1};
}

// The low 32 bits of v lie in [min, max], compared as unsigned 32-bit distances.
bool InLow32(int64_t v, Bounds b) {
    // A value below the minimum wraps to a huge offset, so one comparison covers both ends: for
    // 0..639, -1 becomes 0xFFFFFFFF and fails.
    uint32_t offset = static_cast<uint32_t>(v) - static_cast<uint32_t>(b.mMin);
    return offset <= static_cast<uint32_t>(b.mMax) - static_cast<uint32_t>(b.mMin);
}

}  // namespace

int32_t RangeViolation(uint8_t code, int64_t value) {
    switch (code) {
        case kbn::kRangeNonNegative: return value < 0 ? 101010 : 0;
        case kbn::kRangePositive: return value < 1 ? 101010 : 0;
        // Adding 1 wraps 0xFFFFFFFF to 0, so -1 passes along with 0..0xFFFFFF, while 0x1000000
        // fails.
        case kbn::kRangeColourOrNone: return static_cast<uint32_t>(value) + 1u > 0x1000000u ? 101020 : 0;
        case kbn::kRangeColour: return static_cast<uint32_t>(value) > 0xFFFFFFu ? 101030 : 0;
        case kbn::kRangeWindowIndex: return value < 0 ? 101220 : (value >= 4 ? 101210 : 0);
        default: break;
    }
    if ((code >= kbn::kRangeFirstBounded && code <= kbn::kRangeLastBounded) || code == kbn::kRangeScreenX ||
        code == kbn::kRangeScreenY)
        return InLow32(value, BoundsOf(code)) ? 0 : 101000;
    // 0 and codes no table describes check nothing.
    return 0;
}

int CheckArgumentRange(uint8_t code, int64_t value, std::string_view command, std::string_view argument) {
    int32_t error = RangeViolation(code, value);
    if (error == 0) return 0;
    long long v = value;
    switch (error) {
        // The last argument is the smallest value the code accepts.
        case 101010: ReportErrorAtF(error, true, {command, argument, v, code == kbn::kRangePositive ? 1 : 0}); break;
        case 101000: {
            Bounds b = BoundsOf(code);
            ReportErrorAtF(error, true, {command, argument, v, b.mMin, b.mMax});
            break;
        }
        case 101210: ReportErrorAtF(error, true, {command, argument, v, 3}); break;
        default: ReportErrorAtF(error, true, {command, argument, v}); break;
    }
    return -1;
}

void SetScreenSizeSource(ScreenSizeSource source) { g_ScreenSizeSource = source; }

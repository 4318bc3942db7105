// Every blend mode of every group and half on a table of pixel cases, the vector tier's blend
// forms against the plain ones and against the documented bytes on runs of transparent, opaque
// and mixed pixels, and the rule weights.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "graphics/blend_routines.h"
#include "graphics/cpu_features.h"
#include "graphics/primitive_table.h"
#include "graphics/rule_weights.h"
#include "graphics/state.h"
#include "graphics/vector_tier.h"
#include "graphics_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

class BlendRoutinesTest : public GraphicsTest {};

// Indexed by blend mode. The null entries are the modes T works out by arithmetic, so T has to
// deal with them before it looks up a table.
const ByteTable* const kModeTables[kBlendModes] = {
    nullptr,           nullptr,          nullptr,           &g_MulTable,         &g_DivTable,
    &g_ScreenTable,    &g_LightenTable,  &g_DarkenTable,    &g_DiffTable,        &g_ExclusionTable,
    &g_OverlayTable,   &g_DodgeTable,    &g_BurnTable,      &g_LinearBurnTable,  &g_HardLightTable,
    &g_SoftLightTable, &g_VividLightTable, &g_LinearLightTable, &g_PinLightTable,
};

// The fully blended byte for source s over destination d, before any opacity, alpha or rule
// weight. Tables are indexed by source first, then destination.
int T(int mode, int s, int d) {
    if (mode == kBlendNormal) return s;
    if (mode == kBlendAdd) return std::min(s + d, 255);
    if (mode == kBlendSubtract) return std::max(s - d, 0);
    return (*kModeTables[mode])[static_cast<size_t>(s)][static_cast<size_t>(d)];
}

// The documented per-byte result of one group, mode and half for the byte at `at` of a row
// of `bytes` bytes (the byte forms of group 0 work in blocks from the row start).
int Expected(int group, int mode, bool full, const Bytes& dst, const Bytes& src, const Bytes& rule, int a, size_t at,
             size_t bytes) {
    // Splits the byte offset into the start of its pixel and the channel within it, 3 being alpha:
    // at = 6 gives pixel 4, channel 2.
    const size_t pixel = at & ~size_t{3}, c = at & 3;
    const int d = dst[at], s = src[at], sa = src[pixel + 3];
    const int t = T(mode, s, d);
    if (group == 0) {
        if (full) {
            // Block forms cover only whole blocks of 8 or 4 bytes, and the rest of the row takes
            // the table value. A run of 106 bytes has blocks up to byte 104, so bytes 104 and 105
            // are the tail.
            const bool inBlock8 = at < (bytes & ~size_t{7}), inBlock4 = at < (bytes & ~size_t{3});
            if (mode == kBlendMultiply && inBlock4) return (d * (s + 1)) >> 8;
            if (mode == kBlendScreen && inBlock8) return std::min(255, d + s - ((d * (s + 1)) >> 8));
            return t;
        }
        // Each side is halved on its own, so both low bits are lost: 255 over 255 gives 127 + 127
        // = 254.
        if (mode == kBlendNormal && a == 128) return (d >> 1) + (s >> 1);
        // In blocks the source is scaled first and the sum capped afterwards; the tail caps first
        // and then fades. With d = 200, s = 100 and a = 128 a block gives 200 + 50 = 250, the tail
        // 200 + (55 * 128 >> 8) = 227.
        if (mode == kBlendAdd && at < (bytes & ~size_t{7})) return std::min(255, d + ((a * s) >> 8));
        // Division rounds towards zero where the shift below rounds down: for t - d = -1 and a =
        // 77 this adds 0, the shift would add -1.
        if (mode == kBlendDifference) return d + a * (t - d) / 256;
        return d + ((a * (t - d)) >> 8);
    }
    // The other groups blend the colour bytes of whole pixels only.
    if (c == 3 || pixel + 4 > bytes) return d;
    if (group == 1) {
        if (!full && mode == kBlendNormal) {
            // The two products are shifted separately, so each loses its own fraction. With a =
            // 200, sa = 128, d = 100 and s = 200, k is 100 and the result is 60 + 78 = 138.
            const int k = (a * sa) >> 8;
            return ((d * (256 - k)) >> 8) + (((k + 1) * s) >> 8);
        }
        // Adding one to the alpha lets an opaque pixel reach the full weight of 256, but leaves a
        // transparent one with weight 1. The faded weight is a * (sa + 1) >> 8, so a = 200 over an
        // opaque pixel stays 200.
        const int w = full ? sa + 1 : (a * sa + a) >> 8;
        return d + (((t - d) * w) >> 8);
    }
    // Weights start at index 1 of the table, hence the + 1. The rule value is taken from the first
    // byte of the pixel.
    const int w = g_RuleWeightTable[static_cast<size_t>(rule[pixel]) + 1];
    // Weights have no lower bound, so this also catches the negative ones, which would otherwise
    // push the result away from the source.
    if (w <= 1) return d;
    if (group == 2) {
        // Subtracting the shifted difference rounds the other way from the line below: w = 128, d
        // = 100 and s = 99 gives 100 here, where the other form gives 99.
        if (full && mode == kBlendNormal) return d - ((w * (d - s)) >> 8);
        return d + (((t - d) * w) >> 8);
    }
    // Two weights of up to 256 multiply to 65536, hence the shift by 16. Normal uses the bare
    // alpha, so even an opaque pixel at w = 256 falls just short: 255 over 0 gives 254.
    const int k = w * (mode == kBlendNormal ? sa : sa + 1);
    return d + (((t - d) * k) >> 16);
}

TEST_F(BlendRoutinesTest, EveryModeOfEveryGroupOnPixelCases) {
    // Edge pixels (black, white, mid grey, transparent, opaque) followed by random ones; 27
    // pixels so that the blocked forms meet a tail.
    Bytes dst = {0, 0, 0, 0, 255, 255, 255, 255, 128, 128, 128, 128, 1, 254, 127, 0, 200, 100, 50, 255};
    Bytes src = {255, 255, 255, 255, 0, 0, 0, 0, 128, 128, 128, 128, 254, 1, 129, 0, 100, 200, 250, 128};
    const Bytes moreDst = RandomBytes(88, 5), moreSrc = RandomBytes(88, 6);
    dst.insert(dst.end(), moreDst.begin(), moreDst.end());
    src.insert(src.end(), moreSrc.begin(), moreSrc.end());
    const Bytes rule = RandomBytes(dst.size(), 7);
    // Expected reads the weight table filled here, so it must be built before any comparison for
    // groups 2 and 3.
    BuildRuleWeights(140, 40);
    // 27 pixels are 108 bytes, so the run is 106 and stops two bytes into the last pixel. Group 0
    // blends those two bytes; the other groups must leave them alone.
    const size_t bytes = dst.size() - 2;  // a run that ends inside a pixel for the byte forms

    for (const PrimitiveTable* tier : {&PlainPrimitives(), &VectorPrimitives()}) {
        InstallPrimitives(*tier);
        // SelectBlendRoutine is called only after this, so that it hands out the routines of the
        // tier under test. A null pointer leaves the plain forms in place.
        FillBlendRoutines(tier == &PlainPrimitives() ? nullptr : &VectorBlendRowsForCpu());
        for (int group = 0; group < kBlendGroups; ++group)
            for (int mode = 0; mode < kBlendModes; ++mode)
                for (bool full : {false, true})
                    for (int a : {0, 1, 77, 128, 200, 255}) {
                        // One pass is enough for a full half, so it runs at a = 0 only and is
                        // given 256 as its opacity.
                        if (full && a != 0) continue;  // the full halves ignore the opacity
                        const int opacity = full ? 256 : a;
                        Bytes out = dst;
                        SelectBlendRoutine(group, mode, full)(out.data(), src.data(), rule.data(), opacity, 40, bytes);
                        // The vector tier's half blend rounds up, unlike the plain one: 255 over
                        // 255 stays 255 instead of becoming 254.
                        const bool vectorHalf = tier != &PlainPrimitives() && group == 0 && mode == kBlendNormal && a == 128;
                        for (size_t at = 0; at < dst.size(); ++at) {
                            // Bytes past the end of the run must keep their old value, which
                            // catches a routine that writes too far.
                            int expected = at >= bytes ? dst[at]
                                                        : Expected(group, mode, full && group != 3, dst, src, rule,
                                                                   opacity, at, bytes);
                            if (vectorHalf && at < bytes) expected = (dst[at] + src[at] + 1) >> 1;
                            ASSERT_EQ(out[at], expected) << "group " << group << " mode " << mode << " full " << full
                                                         << " a " << opacity << " byte " << at;
                        }
                    }
    }
}

// A sprite row: runs of transparent, opaque and mixed pixels whose lengths sit around the
// register widths (four and eight pixels), over random colours.
Bytes SpriteRuns(size_t pixels, uint32_t seed) {
    constexpr size_t kLengths[] = {1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 23, 24, 25, 31, 32, 33};
    Bytes row = RandomBytes(pixels * 4, seed);
    size_t p = 0, run = 0;
    while (p < pixels) {
        const size_t length = kLengths[run % std::size(kLengths)];
        // Starts 0, 2, 1, 1, 0, 2, 2, 1, 0. Neighbouring runs of the same kind join up, so runs 2
        // and 3, of 3 and 4 pixels, make 7 opaque ones. Mixed runs keep the random alpha already
        // in the row.
        const size_t kind = (run * 7 / 3) % 3;  // transparent, opaque and mixed in a changing order
        for (size_t k = 0; k < length && p < pixels; ++k, ++p)
            if (kind < 2) row[p * 4 + 3] = kind == 0 ? 0 : 255;
        ++run;
    }
    return row;
}

// The alpha-weighted routines of group 1, in each vector width, against the documented bytes on
// sprite rows whose runs meet the registers at every alignment and end at every point of a row.
TEST_F(BlendRoutinesTest, AlphaRowsOfTransparentOpaqueAndMixedRunsKeepTheirBytes) {
    struct Width {
        const char* mName;
        const PrimitiveTable* mPrimitives;
        const VectorBlendRows* mRows;
    };
    std::vector<Width> widths = {{"plain", &PlainPrimitives(), nullptr}, {"sse2", &Sse2Primitives(), &Sse2BlendRows()}};
    // AVX2 instructions fault on a processor without them, so that width is tested only where it
    // is detected.
    if (DetectCpuFeatures().mAvx2) widths.push_back({"avx2", &Avx2Primitives(), &Avx2BlendRows()});
    const Bytes src = SpriteRuns(700, 11), dst = RandomBytes(src.size(), 12);
    for (const Width& width : widths) {
        InstallPrimitives(*width.mPrimitives);
        FillBlendRoutines(width.mRows);
        for (int mode : {kBlendNormal, kBlendAdd, kBlendMultiply, kBlendScreen})
            for (int opacity : {77, 200, 256})
                for (size_t offset = 0; offset < 9; ++offset)
                    for (size_t pixels : {0, 1, 7, 8, 9, 15, 16, 17, 33, 64, 250, 691}) {
                        // The largest case, offset 8 with 691 pixels, ends at pixel 699 of 700, so
                        // there is still a pixel after the run to check for stray writes.
                        const size_t bytes = pixels * 4, at = offset * 4;
                        Bytes out = dst;
                        SelectBlendRoutine(1, mode, opacity == 256)(out.data() + at, src.data() + at, nullptr, opacity,
                                                                    0, bytes);
                        // Expected counts pixels from byte 0, so both rows are cut to start where
                        // the routine started. The rule row can stay empty because group 1 does
                        // not read it.
                        const Bytes d(dst.begin() + static_cast<std::ptrdiff_t>(at), dst.end());
                        const Bytes s(src.begin() + static_cast<std::ptrdiff_t>(at), src.end());
                        for (size_t k = 0; k < d.size(); ++k) {
                            const int expected = k < bytes ? Expected(1, mode, opacity == 256, d, s, {}, opacity, k, bytes) : d[k];
                            ASSERT_EQ(out[at + k], expected) << width.mName << " mode " << mode << " opacity " << opacity
                                                             << " offset " << offset << " pixels " << pixels << " byte " << k;
                        }
                        ASSERT_TRUE(std::equal(dst.begin(), dst.begin() + static_cast<std::ptrdiff_t>(at), out.begin()));
                    }
    }
}

TEST_F(BlendRoutinesTest, DocumentedEdgeCases) {
    Bytes dst = {100, 100, 100, 100}, src = {200, 50, 0, 7};
    Bytes add = dst, sub = dst, copy = dst;
    SelectBlendRoutine(0, kBlendAdd, true)(add.data(), src.data(), nullptr, 256, 0, 4);
    SelectBlendRoutine(0, kBlendSubtract, true)(sub.data(), src.data(), nullptr, 256, 0, 4);
    SelectBlendRoutine(0, kBlendNormal, true)(copy.data(), src.data(), nullptr, 256, 0, 4);
    // Alpha is added like any other byte: 100 + 200 is capped at 255, and 100 + 7 gives 107.
    EXPECT_EQ(add, (Bytes{255, 150, 100, 107}));
    // The destination is taken from the source, not the other way round: 200 - 100 = 100, and 50 -
    // 100 stops at 0.
    EXPECT_EQ(sub, (Bytes{100, 0, 0, 0}));
    EXPECT_EQ(copy, src) << "a copy, alpha included";

    Bytes over = {10, 200, 50, 9};
    const Bytes clear = {90, 100, 50, 0};
    SelectBlendRoutine(1, kBlendNormal, true)(over.data(), clear.data(), nullptr, 256, 0, 4);
    // In the second byte (100 - 200) * 1 >> 8 rounds down to -1, giving 199. In the first, 80 >> 8
    // is 0, so a brighter source changes nothing.
    EXPECT_EQ(over, (Bytes{10, 199, 50, 9})) << "w = 1: down by one where the source is darker";
}

TEST_F(BlendRoutinesTest, ModesOutsideTheTableDrawLikeNormal) {
    for (int group = 0; group < kBlendGroups; ++group)
        for (int mode : {-1, 19, 20, 255})
            for (bool full : {false, true})
                EXPECT_EQ(SelectBlendRoutine(group, mode, full), SelectBlendRoutine(group, kBlendNormal, full));
    EXPECT_EQ(SelectBlendRoutine(3, kBlendMultiply, true), g_BlendRoutines[3][kBlendMultiply][0]) << "group 3: half 0";
    EXPECT_EQ(g_BlendRoutines[0][19][1], g_BlendRoutines[0][0][1]);
}

TEST_F(BlendRoutinesTest, VectorBlendFormsMatchThePlainOnesForEveryPairAndAlpha) {
    std::vector<std::pair<const char*, const VectorBlendRows*>> widths = {{"sse2", &Sse2BlendRows()}};
    if (DetectCpuFeatures().mAvx2) widths.push_back({"avx2", &Avx2BlendRows()});
    FillBlendRoutines(nullptr);
    // Taken right after filling with null, so these are the plain forms the vector ones are
    // measured against.
    const BlendRoutineTable plain = g_BlendRoutines;
    // Steps of 3 still reach both ends, 0 and 255, so fully transparent and fully opaque sources
    // are included.
    for (int sa = 0; sa < 256; sa += 3) {
        Bytes src(65536 / 3 * 4 + 4), dst(src.size());
        for (size_t k = 0; k < src.size(); ++k) {
            // The source colour moves on about every 37 bytes, while the destination runs through
            // all 256 values every 256 bytes, so the two drift past each other and meet in many
            // pairs.
            src[k] = static_cast<uint8_t>(k % 4 == 3 ? sa : (k * 7) >> 8);
            dst[k] = static_cast<uint8_t>(k * 13);
        }
        for (auto [name, rows] : widths) {
            struct Form {
                BlendRowFn mVector, mPlain;
                int mA;
            };
            // In the plain table the last index is 1 for the full half, which gets 256, and 0 for
            // the faded half, which gets a real opacity.
            const Form forms[] = {{rows->mMultiplyAlpha, plain[1][kBlendMultiply][1], 256},
                                  {rows->mMultiplyAlphaFade, plain[1][kBlendMultiply][0], 160},
                                  {rows->mScreenAlpha, plain[1][kBlendScreen][1], 256},
                                  {rows->mScreenAlphaFade, plain[1][kBlendScreen][0], 33}};
            for (const Form& f : forms) {
                Bytes expected = dst, actual = dst;
                f.mPlain(expected.data(), src.data(), nullptr, f.mA, 0, expected.size() - 4);
                f.mVector(actual.data(), src.data(), nullptr, f.mA, 0, actual.size() - 4);
                ASSERT_EQ(expected, actual) << name << " sa=" << sa << " a=" << f.mA;
            }
        }
    }
}

TEST_F(BlendRoutinesTest, RuleWeights) {
    auto entries = [](int level, int vague) {
        BuildRuleWeights(level, vague);
        // Drops the first table entry, so an index into the result is the rule value itself.
        return std::vector<int32_t>(g_RuleWeightTable.begin() + 1, g_RuleWeightTable.end());
    };
    EXPECT_EQ(entries(0, 256), std::vector<int32_t>(256, 0)) << "nothing drawn";
    EXPECT_EQ(entries(256, 256), std::vector<int32_t>(256, 256)) << "the source replaces the destination";
    EXPECT_EQ(entries(128, 0), std::vector<int32_t>(256, 129)) << "a plain cross-fade";
    const std::vector<int32_t> edge = entries(100, 256);
    // At this vagueness the edge is hard: rule values from 256 - 100 = 156 upwards are drawn, and
    // those below are not.
    EXPECT_EQ(edge[155], 0);
    EXPECT_EQ(edge[156], 256);
    const std::vector<int32_t> soft = entries(128, 64);
    EXPECT_EQ(soft[0], -3967) << "no lower bound";
    EXPECT_EQ(soft[124], 1);
    // The weight climbs by 32 for each rule value: 1 at 124 plus 7 * 32 is 225 at 131. Going down,
    // 1 - 124 * 32 gives the -3967 at 0, while the upper end is held at 256.
    EXPECT_EQ(soft[131], 225);
    EXPECT_EQ(soft[255], 256);
    EXPECT_EQ(entries(0, 1)[255], 0) << "(r * vague) >> 1 rounds the odd vagueness down";
}

}  // namespace

// The vector tier against the plain reference over every input its formula takes, the tails of
// runs of every length, the documented edge cases and the tier choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "config/state.h"
#include "graphics/cpu_features.h"
#include "graphics/graphics_startup.h"
#include "graphics/primitive_table.h"
#include "graphics/state.h"
#include "graphics/vector_tier.h"
#include "graphics_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Runs routines that work on rows of bytes, reached through tables of function pointers. The
// comparing tests give the plain table and each table from VectorTables() equal copies of one
// destination row, then hand both results to ExpectSame, which names the first differing byte.
// Where the tiers round differently, the expected bytes are worked out in the test itself. The
// rule tests fill the global g_RuleWeightTable before they call mRuleLerp, and the edge-case test
// installs a table before it calls the free functions. The last two tests change global switches,
// select the tier again and look at which routine pointers ended up in the global tables.
class PrimitivesTest : public GraphicsTest {};

// Every (source, destination) byte pair once: source = i >> 8, destination = i & 255.
struct AllPairs {
    Bytes mSrc, mDst;
    // 65536 is 256 * 256, so one index holds both bytes: i = 0x1234 gives source 0x12 and
    // destination 0x34.
    AllPairs() : mSrc(65536), mDst(65536) {
        for (size_t i = 0; i < 65536; ++i) {
            mSrc[i] = static_cast<uint8_t>(i >> 8);
            mDst[i] = static_cast<uint8_t>(i);
        }
    }
};

// Pixels whose colour bytes run through every (source, destination) pair, with one source
// alpha for the whole row and destination alphas that must stay.
struct PairPixels {
    Bytes mSrc, mDst;
    PairPixels(uint8_t sourceAlpha) {
        // Three colour bytes per pixel, rounded up: 65538 / 3 = 21846 pixels. They hold 65538
        // colour bytes, so the last two repeat pairs 0 and 1.
        const size_t pixels = (65536 + 2) / 3;
        mSrc.assign(pixels * 4, 0);
        mDst.assign(pixels * 4, 0);
        for (size_t k = 0; k < pixels * 3; ++k) {
            // Counts colour bytes only and steps over each fourth byte, the alpha. For k = 5 this
            // gives pixel 1, channel 2, so byte 1 * 4 + 2 = 6; k = 6 goes on at byte 8.
            size_t pair = k % 65536, at = (k / 3) * 4 + k % 3;
            mSrc[at] = static_cast<uint8_t>(pair >> 8);
            mDst[at] = static_cast<uint8_t>(pair);
        }
        for (size_t p = 0; p < pixels; ++p) {
            mSrc[p * 4 + 3] = sourceAlpha;
            // 7 is odd, so the low byte of p * 7 takes all 256 values in every 256 pixels; pixel
            // 37 gets 259 - 256 = 3.
            mDst[p * 4 + 3] = static_cast<uint8_t>(p * 7);
        }
    }
};

// A failure here is fatal only to this helper: the ASSERT and FAIL macros return from it, and the
// calling test goes on with its next case. The sizes are compared first because std::mismatch
// reads as many bytes from actual as expected has.
void ExpectSame(const Bytes& expected, const Bytes& actual, const char* what) {
    ASSERT_EQ(expected.size(), actual.size());
    auto mismatch = std::mismatch(expected.begin(), expected.end(), actual.begin());
    if (mismatch.first != expected.end()) {
        size_t at = static_cast<size_t>(mismatch.first - expected.begin());
        // The casts to int print the bytes as numbers; a uint8_t would be streamed as a character.
        FAIL() << what << ": first difference at byte " << at << ": expected " << int(expected[at]) << ", got "
               << int(actual[at]);
    }
}

// Holds both ends of the range, 0 and 256, and the half, 128, with its two neighbours, because the
// tiers differ at exactly 128 and must agree again at 127 and 129.
constexpr int32_t kWeights[] = {0, 1, 2, 64, 127, 128, 129, 200, 255, 256};

TEST_F(PrimitivesTest, ByteRoutinesMatchTheReferenceForEveryPair) {
    AllPairs pairs;
    struct Case {
        const char* mName;
        // A pointer to a member of the table, so that one loop can take the same slot from the
        // plain table and from each vector table.
        BinaryFn PrimitiveTable::*mSlot;
    };
    const Case cases[] = {{"MultiplyBytes", &PrimitiveTable::mMultiplyBytes},
                          {"ScreenBytes", &PrimitiveTable::mScreenBytes},
                          {"LightenBytes", &PrimitiveTable::mLightenBytes},
                          {"DarkenBytes", &PrimitiveTable::mDarkenBytes}};
    for (const NamedTable& vector : VectorTables())
        for (const Case& c : cases) {
            Bytes expected = pairs.mDst, actual = pairs.mDst;
            (PlainPrimitives().*c.mSlot)(expected.data(), pairs.mSrc.data(), expected.size());
            (vector.mTable->*c.mSlot)(actual.data(), pairs.mSrc.data(), actual.size());
            SCOPED_TRACE(vector.mName);
            ExpectSame(expected, actual, c.mName);
        }
}

TEST_F(PrimitivesTest, LerpAndCrossFadeMatchExceptTheRoundedAverageAtHalf) {
    AllPairs pairs;
    for (const NamedTable& vector : VectorTables())
        for (int32_t a : kWeights) {
            SCOPED_TRACE(testing::Message() << vector.mName << " a=" << a);
            Bytes plainLerp = pairs.mDst, vectorLerp = pairs.mDst;
            PlainPrimitives().mLerpFixed(plainLerp.data(), pairs.mSrc.data(), a, plainLerp.size());
            vector.mTable->mLerpFixed(vectorLerp.data(), pairs.mSrc.data(), a, vectorLerp.size());
            // The fade rows start as zeros and not as copies of the destination, since CrossFade
            // reads both inputs and writes a third row.
            Bytes plainFade(65536), vectorFade(65536);
            PlainPrimitives().mCrossFade(plainFade.data(), pairs.mDst.data(), pairs.mSrc.data(), a, 65536);
            vector.mTable->mCrossFade(vectorFade.data(), pairs.mDst.data(), pairs.mSrc.data(), a, 65536);
            if (a != 128) {
                ExpectSame(plainLerp, vectorLerp, "LerpFixed");
                // Ties the two plain routines together: fading from the destination row to the
                // source row must give the bytes that LerpFixed leaves in place.
                ExpectSame(plainLerp, plainFade, "CrossFade is LerpFixed into another row");
                ExpectSame(plainFade, vectorFade, "CrossFade");
                continue;
            }
            // At one half the plain tier halves each byte before adding, while the vector tier
            // takes the average rounded up. With d = 3 and s = 5 that is 1 + 2 = 3 against 9 >> 1
            // = 4. The results are equal when both bytes are even and one apart otherwise, so each
            // tier is held to its own formula.
            for (size_t i = 0; i < 65536; ++i) {
                const int d = pairs.mDst[i], s = pairs.mSrc[i];
                ASSERT_EQ(plainLerp[i], (d >> 1) + (s >> 1)) << i;
                ASSERT_EQ(vectorLerp[i], (d + s + 1) >> 1) << i;
                ASSERT_EQ(plainFade[i], plainLerp[i]) << i;
                ASSERT_EQ(vectorFade[i], vectorLerp[i]) << i;
            }
        }
}

// One alpha routine at one weight; the fade forms run at a = 256, where their weights take every
// value, and at one partial weight.
struct AlphaCase {
    const char* mName;
    // Each case sets one of the two slots and leaves the other null; the test calls whichever is
    // set.
    FadeFn PrimitiveTable::*mFadeSlot;
    BinaryFn PrimitiveTable::*mFullSlot;
    // Passed to the fade slots only. For a full slot it serves just to build the test's name.
    int32_t mWeight;
};

class AlphaRoutineTest : public GraphicsTest, public testing::WithParamInterface<AlphaCase> {};

TEST_P(AlphaRoutineTest, MatchesTheReferenceForEveryPairAndAlpha) {
    const AlphaCase& c = GetParam();
    auto run = [&](const PrimitiveTable& t, Bytes& dst, const Bytes& src) {
        if (c.mFullSlot) (t.*c.mFullSlot)(dst.data(), src.data(), dst.size());
        else (t.*c.mFadeSlot)(dst.data(), src.data(), c.mWeight, dst.size());
    };
    const std::vector<NamedTable> vectors = VectorTables();
    for (int sa = 0; sa < 256; ++sa) {
        PairPixels pixels(static_cast<uint8_t>(sa));
        Bytes expected = pixels.mDst;
        run(PlainPrimitives(), expected, pixels.mSrc);
        // Checks the reference itself, from the first alpha at byte 3 on. A plain and a vector
        // routine that both changed the alpha in the same way would still match each other. Once
        // the reference is known to keep it, the whole-row comparison below covers the vector
        // tables too.
        for (size_t p = 3; p < expected.size(); p += 4) ASSERT_EQ(expected[p], pixels.mDst[p]) << "alpha kept";
        for (const NamedTable& vector : vectors) {
            Bytes actual = pixels.mDst;
            run(*vector.mTable, actual, pixels.mSrc);
            SCOPED_TRACE(testing::Message() << vector.mName << " sa=" << sa);
            ExpectSame(expected, actual, c.mName);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Slots, AlphaRoutineTest,
    testing::Values(AlphaCase{"AlphaOver", nullptr, &PrimitiveTable::mAlphaOver, 256},
                    AlphaCase{"AddSatAlpha", nullptr, &PrimitiveTable::mAddSatAlpha, 256},
                    AlphaCase{"AlphaOverFade", &PrimitiveTable::mAlphaOverFade, nullptr, 256},
                    AlphaCase{"AlphaOverFade", &PrimitiveTable::mAlphaOverFade, nullptr, 77},
                    AlphaCase{"AddSatAlphaFade", &PrimitiveTable::mAddSatAlphaFade, nullptr, 256},
                    AlphaCase{"AddSatAlphaFade", &PrimitiveTable::mAddSatAlphaFade, nullptr, 77}),
    [](const testing::TestParamInfo<AlphaCase>& param) {
        // The weight is part of the name because GoogleTest needs a unique name for each case, and
        // the fade routines appear twice: AlphaOverFadeAt256 and AlphaOverFadeAt77.
        return std::string(param.param.mName) + "At" + std::to_string(param.param.mWeight);
    });

TEST_F(PrimitivesTest, RuleLerpMatchesForEveryPairAndWeight) {
    // Rule byte r gets the weight r - 1, so the rows meet every weight from -1 to 254; a second
    // table covers 255 and 256.
    const std::vector<NamedTable> vectors = VectorTables();
    for (int32_t shift : {-2, 0}) {
        // The entry for rule byte r sits at index r + 1. A shift of -2 stores -1 for r = 0 and 254
        // for r = 255; a shift of 0 stores 1 to 256.
        for (int32_t r = 0; r < 256; ++r) g_RuleWeightTable[static_cast<size_t>(r) + 1] = r + 1 + shift;
        for (int r = 0; r < 256; ++r) {
            PairPixels pixels(0xFF);
            // The whole row shares one rule byte, so a single pass meets every colour pair at one
            // weight.
            Bytes rule(pixels.mSrc.size(), static_cast<uint8_t>(r));
            Bytes expected = pixels.mDst;
            PlainPrimitives().mRuleLerp(expected.data(), pixels.mSrc.data(), rule.data(), 100, 256, expected.size());
            for (const NamedTable& vector : vectors) {
                Bytes actual = pixels.mDst;
                vector.mTable->mRuleLerp(actual.data(), pixels.mSrc.data(), rule.data(), 100, 256, actual.size());
                SCOPED_TRACE(testing::Message() << vector.mName << " r=" << r << " shift=" << shift);
                ExpectSame(expected, actual, "RuleLerp");
            }
        }
    }
}

TEST_F(PrimitivesTest, EveryRunLengthAndOffsetEndsLikeTheReference) {
    for (int32_t r = 0; r < 256; ++r) g_RuleWeightTable[static_cast<size_t>(r) + 1] = r;
    // 200 bytes leave room past the longest run: the furthest destination byte touched lies before
    // 3 + 100 = 103.
    const Bytes src = RandomBytes(200, 1), dst = RandomBytes(200, 2), rule = RandomBytes(200, 3);
    for (const NamedTable& vector : VectorTables()) {
        const PrimitiveTable& v = *vector.mTable;
        const PrimitiveTable& p = PlainPrimitives();
        // The offset moves source and destination together, while the rule row stays at its start.
        // Lengths that are not a multiple of four end inside a pixel, and length 0 must leave the
        // row as the reference does.
        for (size_t offset = 0; offset < 4; ++offset)
            for (size_t length = 0; length <= 100; ++length) {
                SCOPED_TRACE(testing::Message() << vector.mName << " offset=" << offset << " length=" << length);
                // Compares all 200 bytes and not just the run, so a vector routine that writes
                // before the offset or past the length shows up as a difference.
                auto same = [&](const char* name, auto run) {
                    Bytes expected = dst, actual = dst;
                    run(p, expected.data() + offset);
                    run(v, actual.data() + offset);
                    ExpectSame(expected, actual, name);
                };
                const uint8_t* s = src.data() + offset;
                same("FillBytes", [&](const PrimitiveTable& t, uint8_t* d) { t.mFillBytes(d, length, 0x1234A5); });
                same("FillPixels", [&](const PrimitiveTable& t, uint8_t* d) { t.mFillPixels(d, length, 0x80FF0102); });
                same("LerpFixed", [&](const PrimitiveTable& t, uint8_t* d) { t.mLerpFixed(d, s, 77, length); });
                // The second input is the same array 50 bytes further on; its reads end before 3 +
                // 50 + 100 = 153, inside the 200 bytes.
                same("CrossFade", [&](const PrimitiveTable& t, uint8_t* d) { t.mCrossFade(d, s, s + 50, 190, length); });
                same("AlphaOver", [&](const PrimitiveTable& t, uint8_t* d) { t.mAlphaOver(d, s, length); });
                same("AlphaOverFade", [&](const PrimitiveTable& t, uint8_t* d) { t.mAlphaOverFade(d, s, 150, length); });
                same("RuleLerp", [&](const PrimitiveTable& t, uint8_t* d) { t.mRuleLerp(d, s, rule.data(), 0, 256, length); });
                same("AddSatAlpha", [&](const PrimitiveTable& t, uint8_t* d) { t.mAddSatAlpha(d, s, length); });
                same("AddSatAlphaFade", [&](const PrimitiveTable& t, uint8_t* d) { t.mAddSatAlphaFade(d, s, 99, length); });
                same("MultiplyBytes", [&](const PrimitiveTable& t, uint8_t* d) { t.mMultiplyBytes(d, s, length); });
                same("ScreenBytes", [&](const PrimitiveTable& t, uint8_t* d) { t.mScreenBytes(d, s, length); });
                same("LightenBytes", [&](const PrimitiveTable& t, uint8_t* d) { t.mLightenBytes(d, s, length); });
                same("DarkenBytes", [&](const PrimitiveTable& t, uint8_t* d) { t.mDarkenBytes(d, s, length); });
            }
    }
}

TEST_F(PrimitivesTest, Shrink2x2AveragesEachTierItsOwnWay) {
    const Bytes src = RandomBytes(2 * 44 * 4 + 16, 9);  // two rows of 44 pixels
    const size_t outPixels = 22;
    Bytes plainOut(outPixels * 4), expectedVector(outPixels * 4);
    PlainPrimitives().mShrink2x2(plainOut.data(), src.data(), 44, outPixels);
    for (size_t i = 0; i < outPixels; ++i)
        for (size_t c = 0; c < 4; ++c) {
            // One output pixel covers two input pixels, hence 8 bytes per step, and the row below
            // starts 44 * 4 = 176 bytes on.
            const int p00 = src[i * 8 + c], p01 = src[i * 8 + 4 + c];
            const int p10 = src[176 + i * 8 + c], p11 = src[176 + i * 8 + 4 + c];
            EXPECT_EQ(plainOut[i * 4 + c], (p00 + p01 + p10 + p11) >> 2);
            // The plain tier adds four bytes and cuts the sum once, but here each of three
            // averages rounds up, first down the columns and then across. With p10 = 1 and the
            // others 0 the plain result is 1 >> 2 = 0, while this gives (1 + 0 + 1) >> 1 = 1.
            expectedVector[i * 4 + c] = static_cast<uint8_t>((((p00 + p10 + 1) >> 1) + ((p01 + p11 + 1) >> 1) + 1) >> 1);
        }
    for (const NamedTable& vector : VectorTables())
        for (size_t count = 0; count <= outPixels; ++count) {
            Bytes out(outPixels * 4, 0xEE), expected = expectedVector;
            // Everything past the asked count keeps the 0xEE filler, so a routine that writes
            // whole vectors beyond it fails; count 0 expects all 88 bytes untouched.
            std::fill(expected.begin() + static_cast<long>(count * 4), expected.end(), uint8_t{0xEE});
            vector.mTable->mShrink2x2(out.data(), src.data(), 44, count);
            SCOPED_TRACE(testing::Message() << vector.mName << " pixels=" << count);
            ExpectSame(expected, out, "Shrink2x2");
        }
}

TEST_F(PrimitivesTest, DocumentedEdgeCases) {
    for (const PrimitiveTable* t : {&PlainPrimitives(), VectorTables().back().mTable}) {
        InstallPrimitives(*t);
        Bytes words(12, 0xAA);
        FillPixels(words.data(), 10, 0x04030201);
        EXPECT_EQ(words, (Bytes{1, 2, 3, 4, 1, 2, 3, 4, 0xAA, 0xAA, 0xAA, 0xAA})) << "two words, the rest left";

        // The destination alpha of 7 must stay in both pixels, whatever the source alpha is.
        Bytes d = {10, 200, 50, 7, 10, 200, 50, 7}, s = {90, 100, 250, 255, 90, 100, 250, 0};
        AlphaOver(d.data(), s.data(), 8);
        EXPECT_EQ(d, (Bytes{90, 100, 250, 7, 10, 199, 50, 7})) << "opaque: source; transparent: darker source lowers by one";

        Bytes lerp = {1, 2, 3, 4}, from = {9, 9, 9, 9};
        LerpFixed(lerp.data(), from.data(), 0, 4);
        EXPECT_EQ(lerp, (Bytes{1, 2, 3, 4}));
        Bytes out(4);
        CrossFade(out.data(), lerp.data(), from.data(), 0, 4);
        EXPECT_EQ(out, lerp);
    }
    // The loop leaves a vector table installed, so the plain one is put back before the checks
    // that follow.
    InstallPrimitives(PlainPrimitives());
    // In the second pixel both alphas are 0, so there is no merged alpha to weigh the colours by;
    // the destination's 40, 50, 60 must stay and the source's 9s must not show.
    Bytes d = {1, 2, 3, 0, 40, 50, 60, 0}, s = {200, 100, 50, 128, 9, 9, 9, 0};
    MergeAlpha(d.data(), s.data(), 8);
    EXPECT_EQ(d, (Bytes{200, 100, 50, 128, 40, 50, 60, 0})) << "onto transparent: the source and its alpha";

    Bytes sub = {10, 200, 0, 255}, black = {0, 0, 0, 0};
    SubSat(sub.data(), black.data(), 4);
    EXPECT_EQ(sub, (Bytes{0, 0, 0, 0})) << "source minus destination";
    // Per byte: 100 - 10 = 90, 100 - 200 stops at 0, 100 - 0 = 100 and 100 - 255 stops at 0. The
    // fourth byte is treated like the colours.
    Bytes sub2 = {10, 200, 0, 255}, grey = {100, 100, 100, 100};
    SubSat(sub2.data(), grey.data(), 4);
    EXPECT_EQ(sub2, (Bytes{90, 0, 100, 0}));
}

// The faded merges divide by the merged alpha; near transparency the colour must still stay
// between the destination and the source byte instead of overshooting and wrapping.
TEST_F(PrimitivesTest, FadedMergesKeepColourBetweenDestinationAndSource) {
    for (int32_t a : {1, 2, 3, 50, 128, 200, 255, 256})
        for (int32_t da : {0, 1, 2, 100, 255})
            for (int sa = 0; sa < 256; ++sa)
                for (auto [dc, sc] : {std::pair{255, 0}, std::pair{0, 255}, std::pair{10, 9}}) {
                    const uint8_t dcol = static_cast<uint8_t>(dc), scol = static_cast<uint8_t>(sc);
                    Bytes s = {scol, scol, scol, static_cast<uint8_t>(sa)};
                    Bytes fade = {dcol, dcol, dcol, static_cast<uint8_t>(da)}, two = fade;
                    MergeAlphaFade(fade.data(), s.data(), a, 4);
                    MergeAlphaTwoFade(two.data(), s.data(), 256, a, 4);
                    const int lo = std::min(dc, sc), hi = std::max(dc, sc);
                    // The three colour bytes start out equal, so only the first is checked. For
                    // the pair 10 and 9 just those two values pass.
                    ASSERT_TRUE(fade[0] >= lo && fade[0] <= hi) << "fade a=" << a << " da=" << da << " sa=" << sa;
                    ASSERT_TRUE(two[0] >= lo && two[0] <= hi) << "two a=" << a << " da=" << da << " sa=" << sa;
                }
}

TEST_F(PrimitivesTest, MergeAlphaTwoFadeAtFullWeightsIsTheAlphaUnion) {
    for (int da = 0; da < 256; ++da)
        for (int sa = 0; sa < 256; ++sa) {
            Bytes d = {0, 0, 0, static_cast<uint8_t>(da)}, s = {0, 0, 0, static_cast<uint8_t>(sa)};
            MergeAlphaTwoFade(d.data(), s.data(), 256, 256, 4);
            // With da = sa = 128 the overlap is (128 * 129) >> 8 = 64, so 128 + (128 - 64) = 192.
            // If either alpha is 255 the result is 255, so the sum always fits the byte.
            const int merged = da + ((256 * (sa - ((da * (sa + 1)) >> 8))) >> 8);
            ASSERT_EQ(d[3], merged) << da << " " << sa;
            ASSERT_LE(merged, 255);
        }
}

TEST_F(PrimitivesTest, TierFollowsTheProcessorTheSwitchesAndTheEnvironment) {
    const CpuFeatures cpu = DetectCpuFeatures();
    ASSERT_TRUE(cpu.mSse && cpu.mSse2) << "every x86-64 processor has SSE2";
    struct Case {
        bool mUseSse, mUseSse2;
        int32_t mTier;
    };
    // The SSE2 switch alone is enough for the top tier. With only the SSE switch on, the tier is
    // kTierSse, yet the checks below still expect the vector AlphaOver.
    const Case cases[] = {{true, true, kTierSse2}, {false, true, kTierSse2}, {true, false, kTierSse}, {false, false, kTierPlain}};
    for (const Case& c : cases) {
        // The switches must be set before InitPrimitives, which makes the choice that is checked
        // afterwards.
        SetUseSse(c.mUseSse);
        SetUseSse2(c.mUseSse2);
        InitPrimitives();
        EXPECT_EQ(g_PrimitiveTier, c.mTier) << c.mUseSse << c.mUseSse2;
        const bool plain = c.mTier == kTierPlain;
        EXPECT_EQ(g_PrimitiveTable.mAlphaOver == PlainPrimitives().mAlphaOver, plain);
        EXPECT_EQ(g_PrimitiveTable.mAlphaOver == VectorPrimitives().mAlphaOver, !plain);
        EXPECT_EQ(g_PrimitiveTable.mMergeAlpha, PlainPrimitives().mMergeAlpha) << "one routine in every tier";
    }
    // Both switches are on again, so the plain tier can only come from the environment variable.
    SetUseSse(true);
    SetUseSse2(true);
    setenv("KAVORI_CPU", "plain", 1);
    InitPrimitives();
    // Removed straight after its one use, because later tests in the same process would otherwise
    // see it.
    unsetenv("KAVORI_CPU");
    EXPECT_EQ(g_PrimitiveTier, kTierPlain);
    EXPECT_EQ(g_PrimitiveTable.mAlphaOver, PlainPrimitives().mAlphaOver);
}

TEST_F(PrimitivesTest, StartUpTakesTheSwitchesFromTheUserSettings) {
    g_AllowMmx = false;
    g_AllowSse = false;
    SelectPrimitiveTier();
    EXPECT_EQ(g_PrimitiveTier, kTierPlain);
    // The blend tables follow the tier in force when they are built, so BuildBlendTables has to
    // come after each SelectPrimitiveTier.
    BuildBlendTables();
    EXPECT_NE(g_BlendRoutines[1][3][1], VectorBlendRowsForCpu().mMultiplyAlpha) << "the plain tier's table loops";
    // g_AllowMmx stays false, which shows that g_AllowSse alone brings back the SSE2 tier.
    g_AllowSse = true;
    SelectPrimitiveTier();
    EXPECT_EQ(g_PrimitiveTier, kTierSse2);
    BuildBlendTables();
    EXPECT_EQ(g_BlendRoutines[1][3][1], VectorBlendRowsForCpu().mMultiplyAlpha);
    // The checks above are EXPECTs, which do not leave the test, so this reset is reached even
    // after one fails.
    ResetConfigState();
}

}  // namespace

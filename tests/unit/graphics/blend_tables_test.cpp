// The lookup tables at their edge values and at points where the rounding rule shows.
#include <gtest/gtest.h>

#include "graphics/state.h"
#include "graphics_fixture.h"

namespace {

class BlendTablesTest : public GraphicsTest {};

TEST_F(BlendTablesTest, ByteTablesAtTheirEdges) {
    struct Case {
        const char* mName;
        const ByteTable* mTable;
        int mS, mD, mExpected;
    };
    // Rows are source, then destination. Divide is source over destination, cut at 255: 100 * 255
    // / 200 gives 127, and over a zero destination only a zero source stays 0. The hard light
    // cases are overlay with the operands swapped, so [127][100] and overlay's [100][127] are both
    // 99. Linear burn gives 200 + 100 - 255 = 45. Pin light caps the destination at twice a dark
    // source (100 gives 200) and raises it to 2 * 200 - 255 = 145 for a bright one.
    const Case cases[] = {
        {"mul", &g_MulTable, 255, 255, 255},     {"mul", &g_MulTable, 255, 77, 77},
        {"mul", &g_MulTable, 0, 200, 0},         {"mul", &g_MulTable, 128, 128, 64},
        {"mul2", &g_MulTable2, 128, 128, 64},    {"div", &g_DivTable, 0, 0, 0},
        {"div", &g_DivTable, 1, 0, 255},         {"div", &g_DivTable, 255, 0, 255},
        {"div", &g_DivTable, 100, 200, 127},     {"div", &g_DivTable, 200, 100, 255},
        {"screen", &g_ScreenTable, 0, 99, 99},   {"screen", &g_ScreenTable, 255, 3, 255},
        {"screen", &g_ScreenTable, 128, 128, 192}, {"lighten", &g_LightenTable, 3, 200, 200},
        {"darken", &g_DarkenTable, 3, 200, 3},   {"diff", &g_DiffTable, 0, 255, 255},
        {"diff", &g_DiffTable, 10, 3, 7},        {"exclusion", &g_ExclusionTable, 255, 255, 0},
        {"exclusion", &g_ExclusionTable, 128, 128, 128}, {"overlay", &g_OverlayTable, 100, 127, 99},
        {"overlay", &g_OverlayTable, 77, 128, 77}, {"overlay", &g_OverlayTable, 0, 129, 1},
        {"overlay", &g_OverlayTable, 0, 255, 253}, {"overlay", &g_OverlayTable, 255, 255, 255},
        {"hardlight", &g_HardLightTable, 128, 77, 77}, {"hardlight", &g_HardLightTable, 255, 0, 253},
        {"hardlight", &g_HardLightTable, 127, 100, 99}, {"softlight", &g_SoftLightTable, 0, 0, 0},
        {"softlight", &g_SoftLightTable, 0, 255, 191}, {"softlight", &g_SoftLightTable, 255, 0, 15},
        {"softlight", &g_SoftLightTable, 255, 100, 131}, {"softlight", &g_SoftLightTable, 128, 50, 50},
        {"dodge", &g_DodgeTable, 0, 77, 77},     {"dodge", &g_DodgeTable, 255, 0, 0},
        {"dodge", &g_DodgeTable, 255, 1, 255},   {"burn", &g_BurnTable, 255, 255, 255},
        {"burn", &g_BurnTable, 0, 254, 0},       {"burn", &g_BurnTable, 255, 0, 0},
        {"burn", &g_BurnTable, 127, 128, 1},     {"linearburn", &g_LinearBurnTable, 100, 100, 0},
        {"linearburn", &g_LinearBurnTable, 200, 100, 45}, {"vivid", &g_VividLightTable, 0, 200, 0},
        {"vivid", &g_VividLightTable, 255, 0, 255}, {"vivid", &g_VividLightTable, 64, 255, 255},
        {"vivid", &g_VividLightTable, 64, 0, 0}, {"vivid", &g_VividLightTable, 128, 100, 100},
        {"vivid", &g_VividLightTable, 254, 1, 127}, {"linearlight", &g_LinearLightTable, 128, 90, 90},
        {"linearlight", &g_LinearLightTable, 0, 255, 0}, {"linearlight", &g_LinearLightTable, 255, 255, 255},
        {"pinlight", &g_PinLightTable, 0, 200, 0}, {"pinlight", &g_PinLightTable, 255, 3, 255},
        {"pinlight", &g_PinLightTable, 100, 250, 200}, {"pinlight", &g_PinLightTable, 200, 50, 145},
    };
    for (const Case& c : cases)
        EXPECT_EQ((*c.mTable)[static_cast<size_t>(c.mS)][static_cast<size_t>(c.mD)], c.mExpected)
            << c.mName << "[" << c.mS << "][" << c.mD << "]";
}

TEST_F(BlendTablesTest, SaturationDivisionAndInterpolationTables) {
    EXPECT_EQ(g_SatAddTable[0], 0);
    EXPECT_EQ(g_SatAddTable[255], 255);
    // The index is the plain sum of two bytes, so it runs up to 255 + 255 = 510.
    EXPECT_EQ(g_SatAddTable[510], 255);
    // The index is the difference plus 255, which keeps it from going negative: 255 stands for no
    // difference, and 300 for 45.
    EXPECT_EQ(g_SatSubTable[255], 0);
    EXPECT_EQ(g_SatSubTable[300], 45);
    EXPECT_EQ(g_SatSubTable[510], 255);
    // The first index is the divisor and the result is scaled by 256: 64 * 256 / 128 = 128. A zero
    // divisor gives 0 instead of failing.
    EXPECT_EQ(g_AlphaDivTable[0][200], 0);
    EXPECT_EQ(g_AlphaDivTable[1][255], 65280);
    EXPECT_EQ(g_AlphaDivTable[255][255], 256);
    EXPECT_EQ(g_AlphaDivTable[128][64], 128);
    // The second index is a signed factor plus 255, so 511 means 256 and 0 means -255. The product
    // is divided by 256: 128 * -255 / 256 is -127.5 and becomes -127.
    EXPECT_EQ(g_Lerp256Table[256][511], 256);
    EXPECT_EQ(g_Lerp256Table[1][0], 0) << "toward zero";
    EXPECT_EQ(g_Lerp256Table[128][0], -127) << "toward zero";
    EXPECT_EQ(g_Lerp256Table[256][0], -255);
    // Dividing by 255 lets the result pass 256: 256 * 256 / 255 is just over 257.
    EXPECT_EQ(g_Lerp255Table[256][511], 257);
    EXPECT_EQ(g_Lerp255Table[255][0], -255);
    EXPECT_EQ(g_Lerp255Table[100][355], 39) << "floor(x * y / 255) as [x][y + 255]";
}

TEST_F(BlendTablesTest, SoftLightIsNeutralForAHalfSource) {
    // A source of 128 must return each destination value unchanged, with no rounding drift
    // anywhere in the row.
    for (size_t d = 0; d < 256; ++d) EXPECT_EQ(g_SoftLightTable[128][d], d);
}

}  // namespace

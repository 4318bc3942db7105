// LAYER_GET: the selectors and their order, the pixel forms, the pointer hit test through the
// window records, the visible bounds, a missing layer and the kinds of target.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "layer_fixture.h"
#include "window/state.h"

namespace {

struct Query {
    std::string mArguments;  // the arguments of one LAYER_GET besides its target
    int64_t mAnswer;
};

class LayerGetTest : public LayerFixture {
protected:
    // Runs `setup`, then each query into r[0], r[1], ... (each first set to -99); no report
    // may be made. Every answer is compared with the expected one.
    void Expect(const std::string& setup, const std::vector<Query>& queries, const std::function<void()>& prepare = {}) {
        std::string body = setup;
        for (size_t k = 0; k < queries.size(); ++k) {
            const std::string element = "r[" + std::to_string(k) + "]";
            body += "\nLET " + element + " = -99\nLAYER_GET " + queries[k].mArguments + ", TARGET=" + element;
        }
        ASSERT_EQ(Game(body, prepare, "var int r[" + std::to_string(queries.size()) + "]"), std::vector<int32_t>{});
        for (size_t k = 0; k < queries.size(); ++k)
            EXPECT_EQ(Int(1000, static_cast<int64_t>(k)), queries[k].mAnswer) << queries[k].mArguments;
    }

    // Every window shows a 640 x 480 game screen.
    static void WideWindows() {
        for (WindowRecord& window : g_WindowRecords) {
            window.mWidth = 640;
            window.mHeight = 480;
        }
    }
};

// Pixel (x, y) of "a.bmp": blue 10x, green 10y, red 7, opaque.
constexpr uint32_t Ramp(int32_t x, int32_t y) {
    return Bgra(static_cast<uint8_t>(10 * x), static_cast<uint8_t>(10 * y), 7, 255);
}
constexpr int64_t RampColor(int32_t x, int32_t y) { return Ramp(x, y) & 0xFFFFFF; }

// A 6 x 4 layer "g/a.1" in a group at (100, 50); the layer itself at (12, -7), so its top-left
// pixel is at (112, 43) on the screen.
const std::string kGroupedLayer =
    "LAYER_SET PATH=\"g/\", KEY=1, WIDTH=8, HEIGHT=8\n"
    "LAYER_SET PATH=\"g/\", X=100, Y=50\n"
    "LAYER_SET PATH=\"g/a\", INDEX=1, KEY=42, FILE=\"a.bmp\", X_FINE=1234, Y_FINE=-750, ALPHA=200, VISIBLE=0, "
    "RULE_LEVEL=100, RULE=\"r\", RULE_INDEX=2, RULE_VAGUE=-3, BLEND=2, SCALE_X=5000, SCALE_Y=20000, "
    "MODEL_R=-1, MODEL_S=2, MODEL_T=3, USER_A=-77, USER_B=5000000000\n"
    "WAIT PASSES=1";

TEST_F(LayerGetTest, SelectorsReadTheRecordAndTheFirstGivenOneDecides) {
    const std::string a = "PATH=\"g/a\", INDEX=1, ";
    Expect(kGroupedLayer,
           {
               {a + "EXISTS=1", 1},
               {a + "VISIBLE=1", 0},
               {a + "ALPHA=1", 200},
               {a + "RULE_LEVEL=1", 100},
               {a + "RULE_VAGUE=1", -3},
               {a + "X=1", 12},
               {a + "Y=1", -7},
               {a + "KEY=1", 42},
               {a + "BLEND=1", 2},
               {a + "WIDTH=1", 6},
               {a + "HEIGHT=1", 4},
               {a + "X_FINE=1", 1234},
               {a + "Y_FINE=1", -750},
               {a + "SCALE_X=1", 5000},
               {a + "SCALE_Y=1", 20000},
               {a + "MODEL_R=1", -1},
               {a + "MODEL_S=1", 2},
               {a + "MODEL_T=1", 3},
               {a + "TEXTURE_KIND=1", 0},
               {a + "USER_A=1", -77},
               {a + "USER_B=1", 5000000000},
               {"PATH=\"g/a\", INDEX=1", 0},  // no selector
               // The order of the selectors, not of the arguments, decides.
               {a + "ALPHA=1, VISIBLE=1", 0},
               {a + "USER_A=1, EXISTS=1", 1},
               {a + "X=1, RULE_LEVEL=1", 100},  // the rule values come before the position
               {a + "BLEND=1, KEY=1", 42},
               {a + "USER_B=1, WIDTH=1", 6},
               // A group path reads the group's own record.
               {"PATH=\"g/\", X=1", 100},
               {"PATH=\"g/\", WIDTH=1", 8},
               {"PATH=\"g\", EXISTS=1", 0},  // no plain layer of that name
           },
           [this] { AddImage("a.bmp", 6, 4, Ramp); });
}

TEST_F(LayerGetTest, PointerHitTestThroughTheWindowRecords) {
    auto prepare = [this] {
        AddImage("a.bmp", 6, 4, Ramp);
        WideWindows();
        g_WindowRecords[0].mMouseX = 114;
        g_WindowRecords[0].mMouseY = 45;
        g_WindowRecords[3].mMouseX = 113;
        g_WindowRecords[3].mMouseY = 44;
        // Window 2's game screen ends at x = 115, where the layer still reaches.
        g_WindowRecords[2].mWidth = 115;
        g_WindowRecords[2].mMouseX = 115;
        g_WindowRecords[2].mMouseY = 45;
    };
    const std::string a = "PATH=\"g/a\", INDEX=1, ";
    Expect(kGroupedLayer,
           {
               // The pointer minus the group's and the layer's positions.
               {a + "POINT_COLOR=0", RampColor(2, 2)},
               {a + "POINT_ALPHA=0", 255},
               {a + "POINT_PIXEL=0", static_cast<int32_t>(Ramp(2, 2))},
               // The point given instead of the pointer, one coordinate or both.
               {a + "POINT_COLOR=0, AT_X=112, AT_Y=43", RampColor(0, 0)},
               {a + "POINT_COLOR=0, AT_X=117, AT_Y=46", RampColor(5, 3)},
               {a + "POINT_COLOR=0, AT_X=112", RampColor(0, 2)},
               {a + "POINT_COLOR=0, AT_Y=43", RampColor(2, 0)},
               // Just outside the layer.
               {a + "POINT_COLOR=0, AT_X=118", -1},
               {a + "POINT_COLOR=0, AT_X=111", -1},
               {a + "POINT_COLOR=0, AT_Y=47", -1},
               {a + "POINT_COLOR=0, AT_Y=42", -1},
               // The value picks the window, clamped to 0..3.
               {a + "POINT_COLOR=3", RampColor(1, 1)},
               {a + "POINT_COLOR=9", RampColor(1, 1)},
               {a + "POINT_COLOR=-4", RampColor(2, 2)},
               // Outside the window's game screen nothing is hit.
               {a + "POINT_COLOR=2", -1},
               {a + "POINT_COLOR=2, AT_X=114", RampColor(2, 2)},
               {a + "POINT_COLOR=0, AT_X=-1", -1},
               {a + "POINT_COLOR=0, AT_X=640, AT_Y=43", -1},
           },
           prepare);
}

TEST_F(LayerGetTest, PixelFormsAtAPointAndOutsideTheImage) {
    auto pixel = [](int32_t x, int32_t y) -> uint32_t {
        if (y == 0 && x == 0) return Bgra(255, 255, 255, 255);
        if (y == 0 && x == 1) return Bgra(0, 0, 0, 0);
        if (y == 0 && x == 2) return Bgra(0x11, 0x22, 0x33, 0x80);
        return Bgra(1, 2, 3, 0x7F);
    };
    const std::string p = "PATH=\"p\", ";
    Expect("LAYER_SET PATH=\"p\", KEY=1, FILE=\"p.bmp\"",
           {
               {p + "PIXEL_COLOR=1, AT_X=2, AT_Y=0", 0x332211},
               {p + "PIXEL_COLOR=1, AT_X=0, AT_Y=0", 0xFFFFFF},
               {p + "PIXEL_COLOR=1, AT_X=2, AT_Y=1", 0x030201},
               {p + "PIXEL_COLOR=1, AT_X=3, AT_Y=0", -1},
               {p + "PIXEL_COLOR=1, AT_X=0, AT_Y=2", -1},
               {p + "PIXEL_COLOR=1, AT_X=-1, AT_Y=0", -1},
               {p + "PIXEL_COLOR=1, AT_X=0, AT_Y=-1", -1},
               {p + "POINT_COLOR=0, AT_X=2, AT_Y=0", 0x332211},
               {p + "POINT_ALPHA=0, AT_X=2, AT_Y=0", 0x80},
               {p + "POINT_ALPHA=0, AT_X=1, AT_Y=0", 0},
               // The whole pixel is a signed 32-bit number.
               {p + "POINT_PIXEL=0, AT_X=0, AT_Y=0", -1},
               {p + "POINT_PIXEL=0, AT_X=2, AT_Y=0", static_cast<int32_t>(0x80332211u)},
               {p + "POINT_PIXEL=0, AT_X=0, AT_Y=1", 0x7F030201},
               // Loading stores a fully transparent pixel as transparent grey.
               {p + "POINT_PIXEL=0, AT_X=1, AT_Y=0", 0x00808080},
               {p + "POINT_PIXEL=0, AT_X=3, AT_Y=0", -1},
           },
           [this, pixel] {
               AddImage("p.bmp", 3, 2, pixel, true);
               WideWindows();
           });
}

TEST_F(LayerGetTest, VisibleBoundsOfAnImageWithATransparentBorder) {
    // Visible pixels: (6, 2) barely, (3, 4), (7, 5), (5, 6); the left-most is not in the top row.
    auto pixel = [](int32_t x, int32_t y) -> uint32_t {
        if (x == 6 && y == 2) return Bgra(9, 9, 9, 1);
        if ((x == 3 && y == 4) || (x == 7 && y == 5) || (x == 5 && y == 6)) return Bgra(9, 9, 9, 255);
        return Bgra(9, 9, 9, 0);
    };
    const std::string b = "PATH=\"b\", BOUNDS=1";
    const std::string e = "PATH=\"e\", BOUNDS=1";
    Expect("LAYER_SET PATH=\"b\", KEY=1, FILE=\"b.bmp\"\nLAYER_SET PATH=\"e\", KEY=2, FILE=\"\"",
           {
               {b + ", AT_X=1", 2},
               {b + ", AT_X=2", 6},
               {b + ", AT_X=3", 3},
               {b + ", AT_X=4", 7},
               {b + ", AT_X=5", 0},
               {b + ", AT_X=0", 0},
               {b, 0},
               // Nothing visible at all.
               {e + ", AT_X=1", -1},
               {e + ", AT_X=4", -1},
               {e + ", AT_X=5", 0},
           },
           [this, pixel] { AddImage("b.bmp", 10, 8, pixel, true); });
}

TEST_F(LayerGetTest, MissingLayerGivesTheEmptyValueOfTheTarget) {
    ASSERT_EQ(Game("LET n = -5\nLET x = 2.5\nLET s = \"old\"\n"
                   "LAYER_GET PATH=\"none\", INDEX=3, EXISTS=1, TARGET=n\n"
                   "LAYER_GET PATH=\"none/\", X=1, TARGET=x\n"
                   "LAYER_GET PATH=\"none\", RULE=1, TARGET=s",
                   {}, "var int n\nvar real x\nvar str s"),
              std::vector<int32_t>{});
    EXPECT_EQ(Int(1000), 0);
    EXPECT_EQ(Real(1001), 0.0);
    EXPECT_EQ(Text(1002), "");
    // A folder missing on the way is a resolution error.
    EXPECT_EQ(Game("LAYER_GET PATH=\"nowhere/a\", EXISTS=1, TARGET=n", {}, "var int n"), std::vector<int32_t>{100230});
}

TEST_F(LayerGetTest, TargetKindsAndTheLayerPointWithoutItsCoordinates) {
    const std::string layer = "LAYER_SET PATH=\"a\", INDEX=1, FILE=\"\", X=12, RULE=\"r\", RULE_INDEX=2\n";
    const std::string declarations = "var int n\nvar real x\nvar str s";
    ASSERT_EQ(Game(layer + "LAYER_GET PATH=\"a\", INDEX=1, RULE=1, TARGET=s\n"
                           "LAYER_GET PATH=\"a\", INDEX=1, X=1, TARGET=x",
                   {}, declarations),
              std::vector<int32_t>{});
    EXPECT_EQ(Text(1002), "r.2");
    EXPECT_EQ(Real(1001), 12.0);

    struct Refusal {
        std::string mQuery;
        int32_t mError;
    };
    const Refusal refusals[] = {
        {"X=1, TARGET=s", 101140},             // a number into a text
        {"RULE=1, TARGET=n", 101140},          // the rule name into a number
        {"PIXEL_COLOR=1, AT_X=0, TARGET=n", 101295},
        {"PIXEL_COLOR=1, AT_Y=0, TARGET=n", 101295},
        {"PIXEL_COLOR=1, TARGET=n", 101295},
    };
    for (const Refusal& r : refusals) {
        EXPECT_EQ(Game(layer + "LET n = -99\nLAYER_GET PATH=\"a\", INDEX=1, " + r.mQuery, {}, declarations),
                  std::vector<int32_t>{r.mError})
            << r.mQuery;
        EXPECT_EQ(Int(1000), -99) << r.mQuery << ": the target keeps its value";
    }
}

}  // namespace

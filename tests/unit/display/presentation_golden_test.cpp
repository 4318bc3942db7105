// The reviewed scene of every blend mode presented at 1.5 times its size, smoothly and to the
// nearest pixel, against golden pictures of what reaches the window.
// KAVORI_UPDATE_GOLDEN=1 writes the golden pictures instead of comparing.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "display/png_file.h"
#include "display/state.h"
#include "display/window_composition.h"
#include "display_fixture.h"
#include "graphics/layers/layer.h"
#include "window/state.h"

namespace {

// A PNG file's pixels as B, G, R, A.
bool ReadBgra(const std::string& path, std::vector<uint8_t>& bgra, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_BGRA;
    bgra.resize(PNG_IMAGE_SIZE(image));
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return png_image_finish_read(&image, nullptr, bgra.data(), 0, nullptr) != 0;
}

// The colour bytes only: what a PNG of the window keeps.
bool SameColours(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i += 4)
        if (std::memcmp(&a[i], &b[i], 3) != 0) return false;
    return true;
}

class PresentationGoldenTest : public DisplayFixture {};

TEST_F(PresentationGoldenTest, SceneAtOneAndAHalfTimesItsSize) {
    std::vector<uint8_t> scene;
    int width = 0, height = 0;
    ASSERT_TRUE(ReadBgra(KAVORI_GOLDEN_DIR "/layers_blend_modes.png", scene, width, height));
    ASSERT_EQ(width, 640);
    for (bool smooth : {true, false}) {
        Start(640, 480, 960, 720);
        g_SmoothScaling = smooth;
        ASSERT_EQ(ComposeWindow(Main()), 0);
        std::memcpy(Screen().mImage.mPixels.Bytes(), scene.data(), scene.size());
        ASSERT_EQ(PresentWindow(Main()), 0);
        int shownWidth = 0, shownHeight = 0;
        std::vector<uint8_t> shown = Shown(shownWidth, shownHeight);
        ASSERT_EQ(shownWidth, 960);
        const std::string golden =
            std::string(KAVORI_GOLDEN_DIR) + (smooth ? "/present_smooth_1.5x.png" : "/present_nearest_1.5x.png");
        if (const char* update = std::getenv("KAVORI_UPDATE_GOLDEN"); update != nullptr && std::string(update) == "1") {
            ASSERT_TRUE(WritePngFile(golden, shown.data(), shownWidth, shownHeight));
        } else {
            std::vector<uint8_t> expected;
            int expectedWidth = 0, expectedHeight = 0;
            ASSERT_TRUE(ReadBgra(golden, expected, expectedWidth, expectedHeight)) << golden;
            EXPECT_TRUE(SameColours(shown, expected)) << golden;
        }
        TearDown();
        SetUp();
    }
}

}  // namespace

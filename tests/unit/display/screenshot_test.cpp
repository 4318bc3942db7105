// Screenshots: the main window's composed screen layer at the game's size as an RGB PNG, at
// the frame asked for.

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>

#include "display/screenshot.h"
#include "display_fixture.h"
#include "graphics/layers/layer.h"
#include "window/state.h"

namespace {

// RGB bytes of an 8-bit RGB PNG file, empty when it is not one.
std::vector<uint8_t> ReadRgbPng(const std::string& path, uint32_t& width, uint32_t& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    // On failure the caller's width and height keep their zeros, so the size checks fail before
    // any byte of the empty vector is read.
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    if (image.format != PNG_FORMAT_RGB) {
        // The successful begin call has allocated reader state. png_image_finish_read frees it by
        // itself, so only this early return has to.
        png_image_free(&image);
        return {};
    }
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    width = image.width;
    height = image.height;
    return rgb;
}

class ScreenshotTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // The process id keeps test programs running at the same time out of each other's folders.
        mFolder = std::filesystem::temp_directory_path() / ("kv_screenshot_" + std::to_string(::getpid()));
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override {
        std::filesystem::remove_all(mFolder);
        DisplayFixture::TearDown();
    }
    std::filesystem::path mFolder;
};

TEST_F(ScreenshotTest, ComposedPictureAtTheGameSizeAtItsFrame) {
    // The second size is twice the first, so a picture taken at 80 x 48 would fail the 40 x 24
    // checks below.
    Start(40, 24, 80, 48);
    FillWithNoise(Screen(), 9);
    const std::string path = (mFolder / "shot.png").string();
    RequestScreenshot(path, 3);
    // A request for frame 3 must survive the call for frame 2 without writing anything.
    TakeDueScreenshots(2);
    EXPECT_FALSE(std::filesystem::exists(path));
    TakeDueScreenshots(3);
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgb = ReadRgbPng(path, width, height);
    ASSERT_EQ(width, 40u);
    ASSERT_EQ(height, 24u);
    const uint8_t* bgra = Screen().mImage.mPixels.Bytes();
    for (size_t i = 0; i < 40u * 24u; ++i) {
        // The layer stores blue, green, red, alpha and the PNG red, green, blue, so bytes 0 and 2
        // change places and alpha is not compared.
        ASSERT_EQ(rgb[i * 3], bgra[i * 4 + 2]) << "pixel " << i;
        ASSERT_EQ(rgb[i * 3 + 1], bgra[i * 4 + 1]) << "pixel " << i;
        ASSERT_EQ(rgb[i * 3 + 2], bgra[i * 4]) << "pixel " << i;
    }
}

TEST_F(ScreenshotTest, WithoutAScreenLayerNothingIsWrittenAndTheGameGoesOn) {
    Start(40, 24, 40, 24);
    // With the layer pointer cleared, the due request must return normally, leave no file and name
    // the path on stderr.
    g_WindowRecords[0].mScreenLayer = nullptr;
    const std::string path = (mFolder / "none.png").string();
    RequestScreenshot(path, 1);
    testing::internal::CaptureStderr();
    TakeDueScreenshots(1);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_NE(printed.find("none.png"), std::string::npos) << printed;
}

}  // namespace

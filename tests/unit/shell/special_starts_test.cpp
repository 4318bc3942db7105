/*
 * Shows a 3 by 2 bitmap in a 4 by 4 headless window and reads single pixels of the presented
 * picture.
 */
#include "shell/special_starts.h"

#include <gtest/gtest.h>

#include <string>

#include "../image_codec/bmp_files.h"
#include "platform/video/state.h"
#include "platform/video/video.h"

namespace {

TEST(PreviewBitmap, ShownUnscaledAtTheTopLeft) {
    ASSERT_TRUE(video::Init({true, 1920, 1080}));
    video::WindowDesc desc;
    desc.mWidth = 4;
    desc.mHeight = 4;
    video::WindowId window = video::CreateWindow(desc);
    ASSERT_TRUE(ShowPreviewBitmap(window, MakeBmp(3, 2, 24)));
    std::string pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(video::LastPresented(window, pixels, width, height));
    // Row 1, column 2 is the bitmap's last pixel, at byte (4 + 2) * 4 = 24; column 3 lies outside
    // and stays zero.
    EXPECT_EQ(pixels.substr((1 * 4 + 2) * 4, 4), std::string({2, 1, 7, '\xFF'}));
    EXPECT_EQ(pixels.substr((1 * 4 + 3) * 4, 4), std::string(4, '\0'));
    EXPECT_FALSE(ShowPreviewBitmap(window, "BM"));
    video::ResetVideoState();
}

}  // namespace

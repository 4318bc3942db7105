/*
 * Checks the video layer in headless mode, where windows are mere records and presented pictures
 * stay in memory. Init sets up a pretend desktop, CreateWindow hands out ids, Present draws into a
 * window's picture and LastPresented returns it for comparison pixel by pixel. Events pass through
 * a queue that the tests fill themselves with PushEvent. Everything lives in global state, which
 * the fixture resets after each test.
 */
#include "platform/video/video.h"

#include <gtest/gtest.h>

#include "platform/video/state.h"

namespace {

struct HeadlessVideoTest : ::testing::Test {
    // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can rely on a working
    // desktop.
    void SetUp() override { ASSERT_TRUE(video::Init({true, 1920, 1080})); }
    void TearDown() override { video::ResetVideoState(); }
};

// A w x h BGRA picture whose every pixel names its position: B = x, G = y, R = tag, A = 255.
std::string Pattern(int w, int h, uint8_t tag) {
    std::string pixels(static_cast<size_t>(w * h * 4), '\0');
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            char* p = &pixels[static_cast<size_t>((y * w + x) * 4)];
            p[0] = static_cast<char>(x);
            p[1] = static_cast<char>(y);
            p[2] = static_cast<char>(tag);
            p[3] = static_cast<char>(255);
        }
    }
    return pixels;
}

// Packs the four bytes with blue lowest and alpha highest, whatever the byte order of the machine,
// so the result can be compared with Expected.
uint32_t PixelAt(const std::string& pixels, int width, int x, int y) {
    const auto* p = reinterpret_cast<const uint8_t*>(pixels.data()) + (y * width + x) * 4;
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The value Pattern stores at (x, y): Expected(1, 3, 9) is 0xFF090301. Coordinates and tag must
// stay below 256 to fit their bytes.
uint32_t Expected(int x, int y, int tag) {
    return static_cast<uint32_t>(x) | static_cast<uint32_t>(y) << 8 | static_cast<uint32_t>(tag) << 16 | 0xFF000000u;
}

TEST_F(HeadlessVideoTest, DesktopIsTheConfiguredOne) {
    EXPECT_TRUE(video::Headless());
    video::DesktopInfo desktop = video::GetDesktop();
    EXPECT_EQ(desktop.mWidth, 1920);
    EXPECT_EQ(desktop.mHeight, 1080);
    EXPECT_EQ(desktop.mBits, 32);
    EXPECT_EQ(desktop.mRefresh, 60);
    // A second Init without a reset in between replaces the desktop size.
    ASSERT_TRUE(video::Init({true, 800, 600}));
    EXPECT_EQ(video::GetDesktop().mWidth, 800);
    EXPECT_EQ(video::GetDesktop().mHeight, 600);
}

TEST_F(HeadlessVideoTest, WindowsAreRecordsWithUtf8Titles) {
    video::WindowDesc desc;
    // Titles go in as CP932 and come back as UTF-8.
    desc.mTitle = "\x83\x51\x81\x5B\x83\x80";  // ゲーム
    desc.mWidth = 320;
    desc.mHeight = 200;
    video::WindowId window = video::CreateWindow(desc);
    ASSERT_GE(window, 0);
    EXPECT_TRUE(video::WindowExists(window));
    EXPECT_FALSE(video::WindowVisible(window));  // created hidden
    EXPECT_EQ(video::GetWindowTitle(window), "\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0");
    video::SetWindowTitle(window, "abc");
    EXPECT_EQ(video::GetWindowTitle(window), "abc");
    video::ShowWindow(window, true);
    EXPECT_TRUE(video::WindowVisible(window));
    int width = 0, height = 0;
    video::GetClientSize(window, width, height);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);

    video::DestroyWindow(window);
    EXPECT_FALSE(video::WindowExists(window));
    EXPECT_NE(video::CreateWindow(desc), window);  // ids of destroyed windows are not reused
    video::ShowWindow(window, true);               // harmless on a stale id
    EXPECT_FALSE(video::WindowVisible(window));
    EXPECT_FALSE(video::WindowExists(-1));
    // A window without an area is refused with -1, the same value that stands for no window.
    desc.mWidth = 0;
    EXPECT_EQ(video::CreateWindow(desc), -1);
}

TEST_F(HeadlessVideoTest, PresentCopiesOneToOneAndClips) {
    video::WindowDesc desc;
    desc.mWidth = 8;
    desc.mHeight = 6;
    video::WindowId window = video::CreateWindow(desc);
    std::string pixels;
    int width = 0, height = 0;
    EXPECT_FALSE(video::LastPresented(window, pixels, width, height));  // nothing yet

    // A 4x4 picture with a pitch wider than its rows, placed so that it hangs over the edge.
    std::string picture = Pattern(5, 4, 9);
    // The source rows are 20 bytes apart though just 16 are used. Placed at (6, -1) in an 8x6
    // window, columns 0 and 1 of the picture land in columns 6 and 7, and its row 0 is cut off, so
    // window pixel (6, 0) shows picture pixel (0, 1) and (7, 2) shows (1, 3). With a pitch of 16,
    // (6, 0) would show (4, 0) instead.
    ASSERT_TRUE(video::Present(window, reinterpret_cast<const uint8_t*>(picture.data()), 4, 4, 20, {6, -1, 4, 4}));
    ASSERT_TRUE(video::LastPresented(window, pixels, width, height));
    ASSERT_EQ(width, 8);
    ASSERT_EQ(height, 6);
    ASSERT_EQ(pixels.size(), 8u * 6 * 4);
    EXPECT_EQ(PixelAt(pixels, 8, 6, 0), Expected(0, 1, 9));
    EXPECT_EQ(PixelAt(pixels, 8, 7, 2), Expected(1, 3, 9));
    EXPECT_EQ(PixelAt(pixels, 8, 5, 0), 0u);  // outside the destination
    // The picture ends at window row 2, since -1 + 4 = 3 is the first row below it; pixels not
    // drawn stay zero, alpha included.
    EXPECT_EQ(PixelAt(pixels, 8, 6, 3), 0u);

    // A destination without a size takes the picture's.
    std::string full = Pattern(8, 6, 3);
    ASSERT_TRUE(video::Present(window, reinterpret_cast<const uint8_t*>(full.data()), 8, 6, 32, {}));
    ASSERT_TRUE(video::LastPresented(window, pixels, width, height));
    // The picture covers the whole window, so the stored bytes must equal it, with no padding
    // between rows.
    EXPECT_EQ(pixels, full);
}

TEST_F(HeadlessVideoTest, PresentScalesToTheDestination) {
    video::WindowDesc desc;
    desc.mWidth = 4;
    desc.mHeight = 4;
    video::WindowId window = video::CreateWindow(desc);
    std::string picture = Pattern(2, 2, 1);
    ASSERT_TRUE(video::Present(window, reinterpret_cast<const uint8_t*>(picture.data()), 2, 2, 8, {0, 0, 4, 4}));
    std::string pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(video::LastPresented(window, pixels, width, height));
    for (int y = 0; y < 4; ++y) {
        // Each source pixel fills a 2x2 block without blending: window pixel (3, 1) shows picture
        // pixel (1, 0).
        for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(pixels, 4, x, y), Expected(x / 2, y / 2, 1)) << x << "," << y;
    }
}

TEST_F(HeadlessVideoTest, PresentRefusesBadPictures) {
    video::WindowDesc desc;
    video::WindowId window = video::CreateWindow(desc);
    std::string picture = Pattern(4, 4, 0);
    auto bytes = reinterpret_cast<const uint8_t*>(picture.data());
    EXPECT_FALSE(video::Present(window, nullptr, 4, 4, 16, {}));
    EXPECT_FALSE(video::Present(window, bytes, 0, 4, 16, {}));
    EXPECT_FALSE(video::Present(window, bytes, 4, -1, 16, {}));
    // Four pixels of four bytes need a pitch of at least 16; one byte less is already refused.
    EXPECT_FALSE(video::Present(window, bytes, 4, 4, 15, {}));  // rows would overlap
    // No window has been created under the next id, so a valid picture alone is not enough.
    EXPECT_FALSE(video::Present(window + 1, bytes, 4, 4, 16, {}));
}

TEST_F(HeadlessVideoTest, EventsComeOutInTheOrderPushed) {
    video::Event event;
    EXPECT_FALSE(video::PollEvent(event));
    video::Event key;
    key.mKind = video::EventKind::KeyDown;
    key.mCode = 4;
    video::Event drop;
    drop.mKind = video::EventKind::DropFile;
    drop.mText = "/tmp/a b.png";
    video::PushEvent(key);
    video::PushEvent(drop);
    ASSERT_TRUE(video::PollEvent(event));
    EXPECT_EQ(event.mKind, video::EventKind::KeyDown);
    EXPECT_EQ(event.mCode, 4);
    // Pushed while the drop event is still waiting, so the drop has to come out before this second
    // key.
    video::PushEvent(key);
    ASSERT_TRUE(video::PollEvent(event));
    EXPECT_EQ(event.mText, "/tmp/a b.png");
    ASSERT_TRUE(video::PollEvent(event));
    EXPECT_EQ(event.mKind, video::EventKind::KeyDown);
    EXPECT_FALSE(video::PollEvent(event));
}

// Uses TEST rather than the fixture, so Init has not run. The reset at the start clears whatever
// an earlier test may have left behind.
TEST(VideoWithoutInit, NothingExists) {
    video::ResetVideoState();
    EXPECT_FALSE(video::Headless());
    EXPECT_EQ(video::CreateWindow({}), -1);
    EXPECT_FALSE(video::WindowExists(0));
    uint8_t pixel[4] = {};
    EXPECT_FALSE(video::Present(0, pixel, 1, 1, 4, {}));
}

}  // namespace

// A layer's image as GPU texture tiles: the tile sides the layout rule gives, and the tiles
// made on a headless GL context holding the image (the part beyond it transparent).

#include <array>
#include <cstring>
#include <vector>

#include "graphics/gpu/state.h"
#include "graphics/gpu/texture_tiles.h"
#include "graphics/image_pixels.h"
#include "graphics/layers/layer.h"
#include "graphics_fixture.h"
#include "platform/gpu/gpu_context.h"
#include "platform/gpu/state.h"

namespace {

std::vector<int32_t> Spans(int32_t length, int32_t deviceLimit, int32_t ownLimit, int32_t callerLimit) {
    std::array<int32_t, kTileLimit> spans{};
    const int count = TileSpans(length, deviceLimit, ownLimit, callerLimit, spans);
    if (count < 0) return {-1};
    return {spans.begin(), spans.begin() + count};
}

TEST(TextureTiles, SidesArePowersOfTwoWithinEveryLimit) {
    struct Case {
        int32_t mLength, mDevice, mOwn, mCaller;
        std::vector<int32_t> mSpans;
    };
    const Case cases[] = {
        {1025, 8192, 512, 0, {512, 512, 16}},  // a column of one pixel still takes 16
        {300, 8192, 256, 0, {256, 64}},
        {512, 8192, 512, 0, {512}},
        {513, 8192, 512, 0, {512, 16}},
        {17, 8192, 512, 0, {32}},
        {1, 8192, 512, 0, {16}},
        {0, 8192, 512, 0, {}},
        {1025, 256, 512, 0, {256, 256, 256, 256, 16}},  // the device's largest texture
        {300, 8192, 512, 100, {100, 100, 100}},         // the caller's limit need not be a power of two
        {496, 8192, 512, 16, std::vector<int32_t>(31, 16)},
        {497, 8192, 512, 16, {-1}},  // a 32nd tile
    };
    for (const Case& c : cases)
        EXPECT_EQ(Spans(c.mLength, c.mDevice, c.mOwn, c.mCaller), c.mSpans) << c.mLength << " within " << c.mDevice
                                                                              << ", " << c.mOwn << ", " << c.mCaller;
}

class TextureTilesOnGpu : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        ASSERT_TRUE(gpu::CreateContext(false, false));
        g_MaxTextureWidth = g_MaxTextureHeight = gpu::MaxTextureSize();
    }
    void TearDown() override {
        ReleaseLayerTextures(mLayer, false);
        gpu::ResetGpuState();
        ResetGpuLayerState();
        GraphicsTest::TearDown();
    }
    // A layer of the size whose pixel (x, y) tells its place: B = x low, G = y low, R = x high.
    void MakeImage(int32_t width, int32_t height) {
        ASSERT_NE(AllocImage(mLayer.mImage, width, height, "tiles"), nullptr);
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                const uint32_t pixel = 0xFF000000u | static_cast<uint32_t>(x & 0xFF) | static_cast<uint32_t>(y & 0xFF) << 8 |
                                       static_cast<uint32_t>(x >> 8) << 16;
                std::memcpy(mLayer.mImage.Row(y) + static_cast<size_t>(x) * 4, &pixel, 4);
            }
    }
    // The pixels of tile `index` as 0xAARRGGBB, read back from its texture.
    std::vector<uint32_t> ReadTile(size_t index, int32_t width, int32_t height) {
        gpu::RenderTarget target;
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        EXPECT_TRUE(gpu::WrapTextureAsTarget(target, mLayer.mTextures.mTextures[index], width, height));
        EXPECT_TRUE(gpu::ReadRenderTarget(target, reinterpret_cast<uint8_t*>(pixels.data()), width * 4));
        gpu::ReleaseRenderTarget(target);
        return pixels;
    }
    Layer mLayer;
};

TEST_F(TextureTilesOnGpu, LayerOf1025By300MakesThreeColumnsAndTwoRows) {
    MakeImage(1025, 300);
    ASSERT_EQ(KS_PASTESPRITE(mLayer, 0, 0, 0, false), 0);
    const LayerTextures& tiles = mLayer.mTextures;
    ASSERT_EQ(tiles.mColumns, 3);
    ASSERT_EQ(tiles.mRows, 2);
    EXPECT_EQ((std::vector<int32_t>{tiles.mColumnWidths[0], tiles.mColumnWidths[1], tiles.mColumnWidths[2]}),
              (std::vector<int32_t>{512, 512, 16}));
    EXPECT_EQ((std::vector<int32_t>{tiles.mRowHeights[0], tiles.mRowHeights[1]}), (std::vector<int32_t>{256, 64}));
    for (size_t i = 0; i < 6; ++i) EXPECT_NE(tiles.mTextures[i], 0u) << "tile " << i;
    EXPECT_EQ(tiles.mTextures[6], 0u);

    // The last tile, columns inside rows: the image's column 1024 from row 256, then nothing.
    const std::vector<uint32_t> corner = ReadTile(5, 16, 64);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 16; ++x) {
            const bool inside = x == 0 && 256 + y < 300;
            const uint32_t want = inside ? 0xFF040000u | static_cast<uint32_t>((256 + y) & 0xFF) << 8 : 0u;
            ASSERT_EQ(corner[static_cast<size_t>(y) * 16 + x], want) << x << "," << y;
        }
    // The middle tile of the first row starts at column 512.
    EXPECT_EQ(ReadTile(1, 512, 256)[static_cast<size_t>(3) * 512 + 7], 0xFF020000u | 3u << 8 | 7u);
}

TEST_F(TextureTilesOnGpu, TilesPastTheLastTextureEntryAreRefused) {
    MakeImage(1025, 300);
    EXPECT_EQ(KS_PASTESPRITE(mLayer, 251, 0, 0, false), -1);  // six tiles from entry 251
    EXPECT_EQ(KS_PASTESPRITE(mLayer, 250, 0, 0, false), 0);
    EXPECT_NE(mLayer.mTextures.mTextures[255], 0u);
}

}  // namespace

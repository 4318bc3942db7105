// The GIF reader against giflib on files ImageMagick writes (plain, interlaced, transparent,
// animated), and damaged files built byte by byte.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/byte_reader.h"
#include "decode_checks.h"
#include "image_test_files.h"
#include "image_tools.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

class GifDecoderTest : public testing::Test {
public:
    // GoogleTest builds a new fixture for each test, so the folder exists before the test body
    // runs and goes with its files afterwards.
    TempFolder mFolder;
};

// giflib's reading of a file: every frame and the screen composed from frame 0 the way the
// engine shows it.
struct GiflibView {
    // Stays 0 when giflib cannot open or read the file, which is how ExpectSameAsGiflib notices
    // the failure.
    int mScreenWidth = 0, mScreenHeight = 0;
    Bytes mScreen;  // B, G, R, A, normalised
    uint8_t mHasAlpha = 0;
    struct Frame {
        int mLeft, mTop, mWidth, mHeight;
        // One palette index per pixel, and 256 entries of R, G, B; entries beyond the file's
        // colour map stay 0, so the decoder's palette has to be 0 there too.
        Bytes mIndices, mPalette;
        GraphicsControlBlock mControl;
    };
    std::vector<Frame> mFrames;
};

// Everything is copied out of giflib's structures before the file is closed, because closing frees
// them. A file that cannot be read gives the default view.
GiflibView ReadWithGiflib(const fs::path& path) {
    GiflibView view;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif || DGifSlurp(gif) != GIF_OK) {
        if (gif) DGifCloseFile(gif, &error);
        return view;
    }
    view.mScreenWidth = gif->SWidth;
    view.mScreenHeight = gif->SHeight;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        GiflibView::Frame frame{image.ImageDesc.Left, image.ImageDesc.Top, image.ImageDesc.Width, image.ImageDesc.Height, {}, Bytes(768, 0), {}};
        frame.mIndices.assign(image.RasterBits, image.RasterBits + frame.mWidth * frame.mHeight);
        // A frame's own colour map goes before the screen's; with neither, the palette stays
        // black.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        for (int c = 0; map && c < map->ColorCount; ++c) {
            frame.mPalette[static_cast<size_t>(c) * 3] = map->Colors[c].Red;
            frame.mPalette[static_cast<size_t>(c) * 3 + 1] = map->Colors[c].Green;
            frame.mPalette[static_cast<size_t>(c) * 3 + 2] = map->Colors[c].Blue;
        }
        // A frame without a graphics control block is legal, so the result of the next call is not
        // checked and such a frame has these values.
        frame.mControl = {0, false, 0, NO_TRANSPARENT_COLOR};
        DGifSavedExtensionToGCB(gif, i, &frame.mControl);
        view.mFrames.push_back(frame);
    }
    // Zero bytes mean alpha 0, so whatever frame 0 does not cover counts as transparent and turns
    // grey in the last loop.
    view.mScreen.assign(static_cast<size_t>(view.mScreenWidth) * static_cast<size_t>(view.mScreenHeight) * 4, 0);
    if (!view.mFrames.empty()) {
        const GiflibView::Frame& f = view.mFrames[0];
        const int transparent = f.mControl.TransparentColor;
        // The flag follows from a transparent index being declared, not from a pixel using it.
        view.mHasAlpha = transparent != NO_TRANSPARENT_COLOR;
        for (int y = 0; y < f.mHeight; ++y)
            for (int x = 0; x < f.mWidth; ++x) {
                const int sx = f.mLeft + x, sy = f.mTop + y;
                if (sx >= view.mScreenWidth || sy >= view.mScreenHeight) continue;
                const uint8_t index = f.mIndices[static_cast<size_t>(y * f.mWidth + x)];
                uint8_t* p = view.mScreen.data() + (static_cast<size_t>(sy) * static_cast<size_t>(view.mScreenWidth) + static_cast<size_t>(sx)) * 4;
                // The palette is R, G, B and the screen B, G, R, A. Index 255 reaches byte 767,
                // the last of the palette.
                p[0] = f.mPalette[index * 3u + 2];
                p[1] = f.mPalette[index * 3u + 1];
                p[2] = f.mPalette[index * 3u];
                // NO_TRANSPARENT_COLOR is -1, which no 8-bit index equals, so without a
                // transparent index each pixel drawn is opaque.
                p[3] = index == transparent ? 0 : 255;
            }
    }
    // DecodeAsTheEngine normalises what it decodes, so the expected pixels need the same 0x80
    // wherever alpha is 0.
    for (size_t i = 0; i < view.mScreen.size(); i += 4)
        if (view.mScreen[i + 3] == 0) view.mScreen[i] = view.mScreen[i + 1] = view.mScreen[i + 2] = 0x80;
    DGifCloseFile(gif, &error);
    return view;
}

// Compares the composed screen first, then each stored frame. A failed ASSERT leaves only this
// function, so the calling test goes on to its next file.
void ExpectSameAsGiflib(const fs::path& path) {
    const GiflibView expected = ReadWithGiflib(path);
    ASSERT_GT(expected.mScreenWidth, 0) << path;
    ImageData image;
    ASSERT_TRUE(DecodeAsTheEngine(DecodeGif, image, ReadWholeFile(path)).mOk) << path;
    EXPECT_EQ(image.mWidth, expected.mScreenWidth);
    EXPECT_EQ(image.mHeight, expected.mScreenHeight);
    EXPECT_EQ(image.mHasAlpha, expected.mHasAlpha) << path;
    EXPECT_EQ(Bytes(image.mPixels.Bytes(), image.mPixels.Bytes() + image.ImageBytes()), expected.mScreen) << path;
    ASSERT_TRUE(image.mFrames);
    // Must hold before the loop, which indexes the decoder's frames by giflib's count.
    ASSERT_EQ(static_cast<size_t>(image.mFrames->mCount), expected.mFrames.size()) << path;
    for (size_t i = 0; i < expected.mFrames.size(); ++i) {
        const GifFrame& ours = *image.mFrames->mFrames[i];
        const GiflibView::Frame& theirs = expected.mFrames[i];
        SCOPED_TRACE(testing::Message() << path << " frame " << i);
        EXPECT_EQ(ours.mLeft, theirs.mLeft);
        EXPECT_EQ(ours.mTop, theirs.mTop);
        EXPECT_EQ(ours.mWidth, theirs.mWidth);
        EXPECT_EQ(ours.mHeight, theirs.mHeight);
        EXPECT_EQ(ours.mIndices, theirs.mIndices);
        EXPECT_EQ(Bytes(ours.mPalette.begin(), ours.mPalette.end()), theirs.mPalette);
        EXPECT_EQ(ours.mDelay, theirs.mControl.DelayTime);
        EXPECT_EQ(ours.mDisposal, theirs.mControl.DisposalMode);
        EXPECT_EQ(ours.mTransparentFlag != 0, theirs.mControl.TransparentColor != NO_TRANSPARENT_COLOR);
        if (ours.mTransparentFlag) {
            EXPECT_EQ(ours.mTransparentIndex, theirs.mControl.TransparentColor);
        }
    }
}

TEST_F(GifDecoderTest, FilesDecodeAsGiflibReadsThem) {
    Bytes rgba = RandomBytes(41 * 23 * 4, 3);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    ASSERT_TRUE(WriteWithConvert(mFolder.Path(), rgba, 41, 23, "-colors 64", "GIF:plain.gif"));
    ASSERT_TRUE(WriteWithConvert(mFolder.Path(), rgba, 41, 23, "-colors 200 -interlace GIF", "GIF:interlaced.gif"));
    // Pixels 0, 5, 10 and so on become transparent. As 41 is no multiple of 5, the holes shift
    // from row to row: row 1 starts at pixel 41, and 41 % 5 is 1.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = (i / 4) % 5 == 0 ? 0 : 255;
    ASSERT_TRUE(WriteWithConvert(mFolder.Path(), rgba, 41, 23, "-colors 32", "GIF:transparent.gif"));
    // The later frames are smaller than the first, so frame sizes are compared apart from the
    // screen's.
    ASSERT_TRUE(RunConvert("-delay 7 -loop 3 -dispose Background -size 20x10 xc:red -size 12x6 xc:blue 'plasma:[12x6]' -colors 16 '" +
                           (mFolder / "animated.gif").string() + "'"));
    for (const char* name : {"plain.gif", "interlaced.gif", "transparent.gif", "animated.gif"}) ExpectSameAsGiflib(mFolder / name);

    ImageData animated;
    ASSERT_TRUE(DecodeAsTheEngine(DecodeGif, animated, ReadWholeFile(mFolder / "animated.gif")).mOk);
    EXPECT_EQ(animated.mFrames->mFrames[0]->mLoopCount, 2) << "the stored count: ImageMagick writes -loop 3 as 2";
    EXPECT_EQ(animated.mHasAlpha, 0) << "no transparent index: opaque";
}

// A GIF built byte by byte: screen, global palette of 4 entries, then `body` and the trailer.
Bytes GifFile(uint16_t width, uint16_t height, const Bytes& body, bool trailer = true) {
    Bytes file = {'G', 'I', 'F', '8', '9', 'a'};
    // Six signature bytes and the seven of the screen descriptor; resizing zeroes the fields not
    // set below.
    file.resize(13);
    StoreLe16(file.data() + 6, width);
    StoreLe16(file.data() + 8, height);
    file[10] = 0x81;  // global table of 2^(1 + 1) entries
    // Red, green, blue and a near black, stored R, G, B. The decoded pixels are B, G, R, A, so
    // index 0 is expected as 0, 0, 255, 255.
    const Bytes palette = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    file.insert(file.end(), palette.begin(), palette.end());
    file.insert(file.end(), body.begin(), body.end());
    if (trailer) file.push_back(0x3B);
    return file;
}

// An image descriptor and its data: every index a literal 3-bit code after a clear code (minimum
// code size 2, so the codes stay 3 bits wide for up to four literals).
Bytes GifImage(uint16_t left, uint16_t top, uint16_t width, uint16_t height, const Bytes& indices) {
    Bytes out = {0x2C};
    out.resize(10);
    StoreLe16(out.data() + 1, left);
    StoreLe16(out.data() + 3, top);
    StoreLe16(out.data() + 5, width);
    StoreLe16(out.data() + 7, height);
    // No local palette and no interlacing, so the indices refer to GifFile's four colours and run
    // from top to bottom.
    out[9] = 0;
    uint32_t bits = 4;  // the clear code
    int held = 3;
    Bytes data;
    // Packs codes from the lowest bit up, as GIF's LZW data require. Indices 0, 1, 2, 3 give the
    // codes 4 0 4 1 4 2 4 3 4 5, 30 bits in all, stored as 04 43 71 2C.
    auto put = [&](uint32_t code, int width3) {
        bits |= code << held;
        held += width3;
        while (held >= 8) {
            data.push_back(static_cast<uint8_t>(bits));
            bits >>= 8;
            held -= 8;
        }
    };
    for (uint8_t index : indices) {
        put(index, 3);
        put(4, 3);  // a clear code after every literal keeps the width at 3 bits
    }
    put(5, 3);  // end
    if (held > 0) data.push_back(static_cast<uint8_t>(bits));
    out.push_back(2);
    // The data form a single sub-block whose length is one byte. They take 6 bits per index plus
    // 6, so more than 339 indices would overflow it.
    out.push_back(static_cast<uint8_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    out.push_back(0);
    return out;
}

TEST_F(GifDecoderTest, HandBuiltFilesAndTheirDamage) {
    // The block is a length of 4, the packed flags, the delay 5 in little-endian order, the
    // transparent index and a terminator.
    const Bytes control = {0x21, 0xF9, 4, 0x01 | (2 << 2), 5, 0, 1, 0};  // transparent index 1, disposal 2
    // Two sub-blocks, so a reader that skips only the first one loses its place.
    const Bytes comment = {0x21, 0xFE, 3, 'a', 'b', 'c', 2, 'd', 'e', 0};
    const Bytes application = {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 9, 0, 0};
    const Bytes image = GifImage(0, 0, 2, 2, {0, 1, 2, 3});

    ImageData ok;
    // The control block stands directly before the image because it applies to the image that
    // follows it.
    ASSERT_TRUE(DecodeAsTheEngine(DecodeGif, ok, GifFile(2, 2, [&] {
        Bytes b = application;
        b.insert(b.end(), comment.begin(), comment.end());
        b.insert(b.end(), control.begin(), control.end());
        b.insert(b.end(), image.begin(), image.end());
        return b;
    }())).mOk);
    EXPECT_EQ(ok.mHasAlpha, 1);
    EXPECT_EQ(Bytes(ok.mPixels.Bytes(), ok.mPixels.Bytes() + 16),
              (Bytes{0, 0, 255, 255, 0x80, 0x80, 0x80, 0, 255, 0, 0, 255, 9, 9, 9, 255}));
    const GifFrame& frame = *ok.mFrames->mFrames[0];
    EXPECT_EQ(frame.mDelay, 5);
    EXPECT_EQ(frame.mDisposal, 2);
    EXPECT_EQ(frame.mLoopCount, 9);

    // A frame that reaches past the screen is cut off at its edge.
    ImageData cut;
    // Only the frame's first pixel lands on the screen, at (1, 1), and it is blue; the three
    // uncovered pixels are transparent.
    ASSERT_TRUE(DecodeAsTheEngine(DecodeGif, cut, GifFile(2, 2, GifImage(1, 1, 2, 2, {2, 2, 2, 2}))).mOk);
    EXPECT_EQ(Bytes(cut.mPixels.Bytes(), cut.mPixels.Bytes() + 16),
              (Bytes{0x80, 0x80, 0x80, 0, 0x80, 0x80, 0x80, 0, 0x80, 0x80, 0x80, 0, 255, 0, 0, 255}));

    // Loading a second GIF into the same image reuses its frame records.
    const GifFrame* before = ok.mFrames->mFrames[0].get();
    ASSERT_TRUE(DecodeAsTheEngine(DecodeGif, ok, GifFile(2, 2, image)).mOk);
    // The address is compared, so an equal but newly allocated record would fail.
    EXPECT_EQ(ok.mFrames->mFrames[0].get(), before);

    Bytes badCode = GifImage(0, 0, 2, 2, {0, 1, 2, 3});
    // Byte 12 is the first data byte, after the 10-byte descriptor, the code size and the length.
    // It also held the clear code: the first two codes read are now 7, above the end code 5.
    badCode[12] = 0xFF;  // the first code after the clear is no literal
    struct Case {
        const char* mWhat;
        Bytes mFile;
        int32_t mError;
    };
    // The cut case drops the trailer, the terminator and two of the four data bytes. The frame
    // 9000 wide holds data for one pixel only, yet the size has to be what is reported.
    const Case cases[] = {
        {"no trailer", GifFile(2, 2, image, false), 100215},
        {"cut inside the image data", [&] { Bytes f = GifFile(2, 2, image); f.resize(f.size() - 4); return f; }(), 100215},
        {"unknown block", GifFile(2, 2, {0x99}), 100215},
        {"unknown extension", GifFile(2, 2, {0x21, 0x55, 0}), 100215},
        {"code the dictionary does not hold", GifFile(2, 2, badCode), 100215},
        {"minimum code size 12", GifFile(2, 2, {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 12, 1, 0, 0}), 100215},
        {"screen too wide", GifFile(8193, 2, image), 100091},
        {"empty screen", GifFile(0, 2, image), 100215},  // damaged, not too large
        {"frame too wide", GifFile(2, 2, GifImage(0, 0, 9000, 1, {0})), 100091},
    };
    for (const Case& c : cases) {
        ImageData image2;
        // OnlyReport gives 0 for a success or for more than one note, so a match also proves that
        // decoding failed with exactly one report.
        EXPECT_EQ(OnlyReport(DecodeAsTheEngine(DecodeGif, image2, c.mFile)), c.mError) << c.mWhat;
    }
}

}  // namespace

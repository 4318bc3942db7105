// kimageset end to end: pictures written by the test, a set made by the tool, read back with the
// engine's reader and decoded frame by frame as IMAGESET_LOAD shows them.

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/byte_reader.h"
#include "graphics/codec/image_data.h"
#include "graphics/image_sets/image_set.h"
#include "graphics/image_sets/image_set_frame.h"
#include "image_set_builder.h"

namespace {

namespace fs = std::filesystem;

// B, G, R, A of pixel (x, y).
using PixelFn = std::function<std::array<uint8_t, 4>(int x, int y)>;

// A picture in memory, top row first, four bytes a pixel and no padding between rows, so mBgra
// holds mWidth * mHeight * 4 bytes.
struct Pixels {
    int mWidth = 0, mHeight = 0;
    std::vector<uint8_t> mBgra;
};

Pixels Paint(int width, int height, const PixelFn& pixel) {
    Pixels out{width, height, std::vector<uint8_t>(static_cast<size_t>(width * height * 4))};
    // Pixel (x, y) starts at (y * width + x) * 4: in a picture 32 wide, (1, 2) starts at byte 260.
    // The array that `pixel` returns lives until the memcpy is done.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) std::memcpy(&out.mBgra[static_cast<size_t>((y * width + x) * 4)], pixel(x, y).data(), 4);
    return out;
}

void WritePng(const fs::path& path, const Pixels& pixels) {
    png_image image;
    // libpng's simplified interface expects the struct zeroed and its version set before use.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.mWidth);
    image.height = static_cast<png_uint_32>(pixels.mHeight);
    image.format = PNG_FORMAT_BGRA;
    // A row stride of 0 tells libpng that the rows are packed tightly. A failed assertion returns
    // from WritePng but does not stop its caller.
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.mBgra.data(), 0, nullptr)) << path;
}

// A 24-bit BMP, rows bottom first, each padded to 4 bytes.
void WriteBmp(const fs::path& path, const Pixels& pixels) {
    // Rounds up to the next multiple of 4: 20 pixels need 60 bytes and stay at 60, while 21 need
    // 63 and get 64.
    const size_t rowBytes = (static_cast<size_t>(pixels.mWidth) * 3 + 3) & ~size_t{3};
    // The headers take 14 + 40 = 54 bytes. Starting from zeros leaves the compression field at
    // "none" and the row padding clear.
    std::vector<uint8_t> file(54 + rowBytes * static_cast<size_t>(pixels.mHeight), 0);
    file[0] = 'B';
    file[1] = 'M';
    StoreLe32(&file[2], static_cast<uint32_t>(file.size()));
    StoreLe32(&file[10], 54);
    StoreLe32(&file[14], 40);
    StoreLe32(&file[18], static_cast<uint32_t>(pixels.mWidth));
    // A positive height means that the bottom row is stored first, which is why the loop below
    // puts row y at mHeight - 1 - y: of ten rows, row 0 goes to place 9.
    StoreLe32(&file[22], static_cast<uint32_t>(pixels.mHeight));
    StoreLe16(&file[26], 1);
    StoreLe16(&file[28], 24);
    for (int y = 0; y < pixels.mHeight; ++y)
        for (int x = 0; x < pixels.mWidth; ++x)
            std::memcpy(&file[54 + rowBytes * static_cast<size_t>(pixels.mHeight - 1 - y) + static_cast<size_t>(x) * 3],
                        &pixels.mBgra[static_cast<size_t>((y * pixels.mWidth + x) * 4)], 3);
    // The stream is a temporary, so the file is closed at the end of this statement and complete
    // before the tool opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// Smooth pictures, so that what JPEG keeps of them can be held to a close bound.
const Pixels kGradient = Paint(32, 16, [](int x, int y) -> std::array<uint8_t, 4> {
    // The largest values are 31 * 8 = 248 and 15 * 16 = 240. They must stay below 256, or the wrap
    // would make a hard edge that JPEG keeps badly.
    return {static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 16), 128, 255};
});
const Pixels kFading = Paint(24, 24, [](int x, int y) -> std::array<uint8_t, 4> {
    // Alpha climbs from 0 in the left column to 23 * 11 = 253 in the right one, so this is the
    // picture with transparency.
    return {200, static_cast<uint8_t>(100 + y * 4), 40, static_cast<uint8_t>(x * 11)};
});
// In B, G, R order this is the colour that SetUp gives SolidJpeg as R, G, B (230, 160, 10), so one
// expected picture serves both the BMP and the JPEG.
const Pixels kSolid = Paint(20, 10, [](int, int) -> std::array<uint8_t, 4> { return {10, 160, 230, 255}; });

// The largest value catches a single bad pixel, the mean a slight shift across the whole picture.
struct Difference {
    int mLargest = 0;
    double mMean = 0;
};
// Compares the channels (0 blue .. 3 alpha) of the decoded frame with the picture's.
Difference Compare(const ImageData& image, const Pixels& pixels, const std::vector<int>& channels) {
    Difference d;
    long total = 0, count = 0;
    for (size_t i = 0; i < pixels.mBgra.size(); i += 4)
        for (int c : channels) {
            const int diff = std::abs(int(image.mPixels.Bytes()[i + static_cast<size_t>(c)]) - int(pixels.mBgra[i + static_cast<size_t>(c)]));
            d.mLargest = std::max(d.mLargest, diff);
            total += diff;
            ++count;
        }
    // With nothing compared the mean stays 0 instead of dividing by zero.
    d.mMean = count ? double(total) / double(count) : 0;
    return d;
}

class KimagesetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the string has to be writable and holds the real
        // folder name afterwards.
        std::string pattern = (fs::temp_directory_path() / "kv-kimageset-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        WritePng(mFolder / "gradient.png", kGradient);
        WritePng(mFolder / "fading.png", kFading);
        WriteBmp(mFolder / "solid.bmp", kSolid);
        const std::vector<uint8_t> jpeg = SolidJpeg(20, 10, 230, 160, 10);
        std::ofstream(mFolder / "solid.jpg", std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    }
    void TearDown() override { fs::remove_all(mFolder); }

    // Runs the tool in the test's folder; its exit code, with standard error in `errors`.
    int Run(const std::string& args, std::string* errors = nullptr, std::string* output = nullptr) {
        // Changing into the folder lets tests pass bare file names and find the same names in the
        // messages. Each run overwrites out.txt and err.txt, so their text is fetched before the
        // next one.
        const std::string command = "cd '" + mFolder.string() + "' && " + KIMAGESET_TOOL + " " + args + " >out.txt 2>err.txt";
        const int status = std::system(command.c_str());
        if (errors != nullptr) *errors = Text("err.txt");
        if (output != nullptr) *output = Text("out.txt");
        // std::system gives a wait status, from which the exit code has to be unpacked; -1 means
        // that the shell did not exit normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Text(const std::string& name) {
        // A file that cannot be opened gives an empty string, not a failure.
        std::ifstream in(mFolder / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    ImageSet ReadSet(const std::string& name) {
        const std::string bytes = Text(name);
        ImageSet set;
        // ASSERT needs a function returning void, so a failed read is recorded here and the test
        // goes on with whatever `set` holds.
        EXPECT_TRUE(ReadImageSet(std::vector<uint8_t>(bytes.begin(), bytes.end()), set)) << name;
        return set;
    }
    static ImageData Frame(const ImageSet& set, size_t frame) {
        ImageData image;
        EXPECT_EQ(DecodeImageSetFrame(image, set, frame, "set"), 0) << frame;
        return image;
    }

    fs::path mFolder;
};

TEST_F(KimagesetTest, FramesAndTheirTransparencyComeBackThroughTheEnginesReader) {
    // Quality 100 keeps the JPEG loss small enough for the bounds below. The negative number
    // checks that the values keep their sign.
    ASSERT_EQ(Run("create set.kis gradient.png fading.png solid.bmp solid.jpg --values 7,-8,9 --quality 100"), 0)
        << Text("err.txt");
    const ImageSet set = ReadSet("set.kis");
    ASSERT_EQ(set.mFrameCount, 4);
    EXPECT_EQ(set.mAlphaFlag, 1);
    EXPECT_EQ(set.mValues, (std::array<int32_t, 3>{7, -8, 9}));
    // Only the frame with transparent pixels keeps alpha data; the others show opaque.
    EXPECT_EQ(set.mFrames[0].mAlphaSize, 0u);
    EXPECT_GT(set.mFrames[1].mAlphaSize, 0u);
    EXPECT_EQ(set.mFrames[2].mAlphaSize, 0u);

    // The BMP and the JPEG frame share one expected picture.
    const Pixels* expected[] = {&kGradient, &kFading, &kSolid, &kSolid};
    for (size_t f = 0; f < 4; ++f) {
        const ImageData image = Frame(set, f);
        ASSERT_EQ(image.mWidth, expected[f]->mWidth) << f;
        ASSERT_EQ(image.mHeight, expected[f]->mHeight) << f;
        const Difference colour = Compare(image, *expected[f], {0, 1, 2});
        // JPEG is lossy, so the colours are held to a bound: one channel may be off by 12, but the
        // average by no more than 2.
        EXPECT_LE(colour.mLargest, 12) << f;
        EXPECT_LE(colour.mMean, 2.0) << f;
        // For the frames without alpha data this also shows that they decode as opaque, since
        // their pictures have alpha 255.
        const Difference alpha = Compare(image, *expected[f], {3});
        EXPECT_LE(alpha.mLargest, 3) << f;
    }
}

TEST_F(KimagesetTest, AlphaPicturesGiveTheAlphaAndOpaqueLeavesItOut) {
    const Pixels mask = Paint(24, 24, [](int x, int y) -> std::array<uint8_t, 4> {
        // At most (23 + 23) * 5 = 230, so the mask does not wrap. Its three colours are equal,
        // which makes any of them its brightness.
        const auto v = static_cast<uint8_t>((x + y) * 5);
        return {v, v, v, 255};
    });
    WritePng(mFolder / "mask.png", mask);
    // Alpha pictures pair with frames in the order given: mask.png with fading.png, gradient.png
    // with itself.
    ASSERT_EQ(Run("create masked.kis fading.png gradient.png --alpha mask.png --alpha gradient.png"), 0) << Text("err.txt");
    const ImageSet masked = ReadSet("masked.kis");
    ASSERT_EQ(masked.mFrameCount, 2);
    EXPECT_EQ(masked.mAlphaFlag, 1);
    // The mask's brightness is the alpha, not the frame's own channel.
    Pixels maskAsAlpha = kFading;
    // The two alphas differ clearly, so using the wrong one would fail: at (23, 0) the frame's own
    // is 253 and the mask's 115.
    for (size_t i = 0; i < maskAsAlpha.mBgra.size(); i += 4) maskAsAlpha.mBgra[i + 3] = mask.mBgra[i];
    EXPECT_LE(Compare(Frame(masked, 0), maskAsAlpha, {3}).mLargest, 3);

    // The same picture gets alpha data in the first test, so its absence here comes from the
    // option.
    ASSERT_EQ(Run("create opaque.kis fading.png --opaque"), 0);
    const ImageSet opaque = ReadSet("opaque.kis");
    EXPECT_EQ(opaque.mAlphaFlag, 0);
    EXPECT_EQ(opaque.mFrames[0].mAlphaSize, 0u);
    const ImageData shown = Frame(opaque, 0);
    // Exactly 255, with no tolerance, because no alpha data was compressed.
    for (size_t i = 3; i < shown.ImageBytes(); i += 4) ASSERT_EQ(shown.mPixels.Bytes()[i], 255);
}

TEST_F(KimagesetTest, ListShowsEveryFrame) {
    ASSERT_EQ(Run("create set.kis gradient.png fading.png --values 1,2,3"), 0);
    std::string output;
    ASSERT_EQ(Run("list set.kis", nullptr, &output), 0);
    // The flag is 1 for the set as soon as one frame has alpha; the gradient's own line still
    // shows none.
    EXPECT_NE(output.find("2 frames, alpha flag 1, values 1 2 3"), std::string::npos) << output;
    EXPECT_NE(output.find("32 x 16, 3 components; alpha -"), std::string::npos) << output;
    EXPECT_NE(output.find("24 x 24, 3 components; alpha 24 x 24, 1 component"), std::string::npos) << output;
}

TEST_F(KimagesetTest, MistakesNameTheFile) {
    std::ofstream(mFolder / "notes.txt") << "not a picture";
    struct Case {
        const char* mArgs;
        int mExit;
        const char* mMessage;
    };
    // Exit code 1 goes with a file that cannot be used, 2 with a command line that is wrong in
    // itself. Where a file is at fault, the message starts with its name.
    const Case cases[] = {
        {"create set.kis missing.png", 1, "missing.png: cannot read the file"},
        {"create set.kis gradient.png notes.txt", 1, "notes.txt: not a PNG, JPEG or BMP picture"},
        {"create set.kis fading.png --alpha gradient.png", 1, "gradient.png: the alpha picture is 32 x 16, its frame fading.png 24 x 24"},
        {"create set.kis fading.png gradient.png --alpha gradient.png", 2, "one --alpha picture per frame"},
        {"create set.kis fading.png --values 1,2", 2, "--values"},
        {"create set.kis fading.png --quality 0", 2, "--quality"},
        {"create set.kis", 2, "at least one frame"},
        {"list notes.txt", 1, "notes.txt: not an image set"},
        {"list missing.kis", 1, "missing.kis: cannot read the file"},
        {"frobnicate", 2, "usage:"},
    };
    for (const Case& c : cases) {
        std::string errors;
        EXPECT_EQ(Run(c.mArgs, &errors), c.mExit) << c.mArgs;
        EXPECT_NE(errors.find(c.mMessage), std::string::npos) << c.mArgs << ": " << errors;
    }
    // A failed create leaves no file behind.
    EXPECT_FALSE(fs::exists(mFolder / "set.kis"));
}

}  // namespace

// The BMP, PNG and JPEG decoders against ImageMagick's decoding of the same files, the size
// limits, damaged and refused files, and the file lookup.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/byte_reader.h"
#include "core/error_report.h"
#include "graphics/image_decode.h"
#include "graphics/image_pixels.h"
#include "graphics_fixture.h"
#include "image_tools.h"
#include "kcg_writer.h"
#include "resource/state.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

constexpr int kWidth = 37, kHeight = 19;  // odd, so that every row of every depth is padded

class ImageDecodeTest : public GraphicsTest {
public:
    void SetUp() override {
        GraphicsTest::SetUp();
        ASSERT_FALSE(mFolder.Path().empty());
    }

    // Random pixels, about a quarter of them fully transparent.
    static Bytes Pattern(int width = kWidth, int height = kHeight) {
        Bytes rgba = RandomBytes(static_cast<size_t>(width * height * 4), 11);
        for (size_t i = 3; i < rgba.size(); i += 4)
            if (rgba[i] < 64) rgba[i] = 0;
        return rgba;
    }

    // Decodes `file` with the engine and compares it with ImageMagick's decoding.
    void ExpectSameAsImageMagick(const std::string& file, uint8_t type, uint8_t hasAlpha) {
        const fs::path path = mFolder / file;
        const Bytes bytes = ReadWholeFile(path);
        ASSERT_FALSE(bytes.empty()) << file;
        ImageData image;
        ASSERT_EQ(DecodeImageBytes(image, type, bytes, file), 0) << file;
        const Bytes expected = NormalisedRgba(DecodeWithConvert(path, mFolder.Path()));
        ASSERT_EQ(static_cast<size_t>(image.mWidth) * static_cast<size_t>(image.mHeight) * 4, expected.size()) << file;
        EXPECT_EQ(ImageAsRgba(image), expected) << file;
        EXPECT_EQ(image.mHasAlpha, hasAlpha) << file;
        EXPECT_TRUE(ReportedErrors().empty()) << file;
    }

    // The number of the only report made, or 0.
    static int32_t OnlyReport() {
        const auto& reports = ReportedErrors();
        return reports.size() == 1 ? reports[0].mNumber : 0;
    }

    TempFolder mFolder;
};

TEST_F(ImageDecodeTest, BmpOfEveryBitDepthDecodesAsImageMagickDoes) {
    struct Case {
        const char* mOptions;
        const char* mFile;
        uint16_t mBits;
        uint8_t mHasAlpha;
    };
    const Case cases[] = {
        {"-type bilevel", "b1.bmp", 1, 0},
        {"-colors 16 -type palette -compress none", "b4.bmp", 4, 0},
        {"-colors 200 -type palette -compress none", "b8.bmp", 8, 0},
        {"-alpha off -type truecolor", "b24.bmp", 24, 0},
        {"-define bmp3:alpha=true", "b32.bmp", 32, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteWithConvert(mFolder.Path(), Pattern(), kWidth, kHeight, c.mOptions, std::string("BMP3:") + c.mFile));
        uint16_t bits = 0;
        ASSERT_TRUE(ReadLe16At(ReadWholeFile(mFolder / c.mFile), 28, bits));
        ASSERT_EQ(bits, c.mBits) << "ImageMagick wrote another depth for " << c.mFile;
        ExpectSameAsImageMagick(c.mFile, 1, c.mHasAlpha);
    }
    // A one-pixel-wide 24-bit file: three data bytes and one padding byte per row.
    ASSERT_TRUE(WriteWithConvert(mFolder.Path(), Pattern(1, 5), 1, 5, "-alpha off -type truecolor", "BMP3:narrow.bmp"));
    EXPECT_EQ(ReadWholeFile(mFolder / "narrow.bmp").size(), 54u + 5 * 4);
    ExpectSameAsImageMagick("narrow.bmp", 1, 0);
}

TEST_F(ImageDecodeTest, PngAndJpegDecodeAsImageMagickDoes) {
    const std::string plain = "-define png:exclude-chunks=gAMA,cHRM,sRGB,bKGD,tIME,zTXt,tEXt ";
    struct Case {
        std::string mOptions;
        const char* mFile;
        uint8_t mType, mHasAlpha;
    };
    const Case cases[] = {
        {plain, "PNG32:rgba.png", 2, 1},
        {plain + "-interlace PNG", "PNG32:interlaced.png", 2, 1},
        {plain, "PNG24:rgb.png", 2, 0},
        {plain + "-depth 16", "PNG64:deep.png", 2, 1},
        {plain + "-colorspace Gray -alpha off", "PNG:grey.png", 2, 0},
        {plain + "-colorspace Gray -alpha on", "PNG:greyalpha.png", 2, 1},
        {plain + "-colors 32", "PNG8:palette.png", 2, 0},
        {"-quality 90", "JPEG:colour.jpg", 3, 0},
        {"-quality 80 -interlace JPEG", "JPEG:progressive.jpg", 3, 0},
        {"-colorspace Gray -quality 85", "JPEG:grey.jpg", 3, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteWithConvert(mFolder.Path(), Pattern(), kWidth, kHeight, c.mOptions, c.mFile)) << c.mFile;
        ExpectSameAsImageMagick(std::string(c.mFile).substr(std::string(c.mFile).find(':') + 1), c.mType, c.mHasAlpha);
    }
}

TEST_F(ImageDecodeTest, APalettePngWithTransparencyKeepsItsAlphaButIsFlaggedOpaque) {
    ASSERT_TRUE(WriteWithConvert(mFolder.Path(), Pattern(), kWidth, kHeight, "-colors 32", "PNG8:palette.png"));
    ImageData image;
    ASSERT_EQ(DecodeImageBytes(image, 2, ReadWholeFile(mFolder / "palette.png"), "palette.png"), 0);
    EXPECT_EQ(image.mHasAlpha, 0);
    size_t transparent = 0;
    for (size_t i = 0; i < image.ImageBytes(); i += 4)
        if (image.mPixels.Bytes()[i + 3] == 0) {
            ++transparent;
            EXPECT_EQ(image.mPixels.Bytes()[i], 0x80);
        }
    EXPECT_GT(transparent, 0u);
}

// The PNG with a gAMA chunk of the given value (100000 = 1.0) put behind its header.
Bytes WithGamma(Bytes png, uint32_t gamma) {
    Bytes chunk = {0, 0, 0, 4, 'g', 'A', 'M', 'A',
                   static_cast<uint8_t>(gamma >> 24), static_cast<uint8_t>(gamma >> 16),
                   static_cast<uint8_t>(gamma >> 8), static_cast<uint8_t>(gamma)};
    const uint32_t crc = static_cast<uint32_t>(crc32(0, chunk.data() + 4, 8));
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<uint8_t>(crc >> shift));
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());  // signature and IHDR take 33 bytes
    return png;
}

TEST_F(ImageDecodeTest, APngGammaIsCorrectedForTheDisplay) {
    ASSERT_TRUE(RunConvert("-size 4x1 xc:gray50 -define png:exclude-chunks=gAMA,cHRM,sRGB,bKGD 'PNG24:" +
                           (mFolder / "grey.png").string() + "'"));
    const Bytes png = ReadWholeFile(mFolder / "grey.png");
    struct Case {
        uint32_t mGamma;
        int mLow, mHigh;
    };
    // Linear data (1.0) brightens to about 255 * 0.5 ^ (1 / 2.2); data made for the display
    // (1 / 2.2) stays.
    for (const Case& c : {Case{100000, 184, 188}, Case{45455, 127, 129}}) {
        ImageData image;
        ASSERT_EQ(DecodeImageBytes(image, 2, WithGamma(png, c.mGamma), "g.png"), 0);
        EXPECT_GE(image.mPixels.Bytes()[0], c.mLow) << c.mGamma;
        EXPECT_LE(image.mPixels.Bytes()[0], c.mHigh) << c.mGamma;
    }
}

TEST_F(ImageDecodeTest, TheSizeLimitIs8192) {
    struct Case {
        const char* mSize;
        const char* mFile;
        uint8_t mType;
        bool mLoads;
    };
    const Case cases[] = {
        {"8192x1", "PNG24:wide.png", 2, true},   {"8193x1", "PNG24:wider.png", 2, false},
        {"1x8192", "PNG24:tall.png", 2, true},   {"1x8193", "PNG24:taller.png", 2, false},
        {"8192x2", "JPEG:wide.jpg", 3, true},    {"8193x2", "JPEG:wider.jpg", 3, false},
        {"8192x1", "BMP3:wide.bmp", 1, true},    {"8193x1", "BMP3:wider.bmp", 1, false},
        {"8192x1", "GIF:wide.gif", 4, true},     {"8193x1", "GIF:wider.gif", 4, false},
    };
    for (const Case& c : cases) {
        const std::string target = c.mFile, file = target.substr(target.find(':') + 1);
        ASSERT_TRUE(RunConvert(std::string("-size ") + c.mSize + " xc:red -alpha off '" + target.substr(0, target.find(':') + 1) +
                               (mFolder / file).string() + "'"));
        ResetErrorReportState();
        ImageData image;
        const int result = DecodeImageBytes(image, c.mType, ReadWholeFile(mFolder / file), file);
        EXPECT_EQ(result == 0, c.mLoads) << file;
        if (!c.mLoads) {
            ASSERT_FALSE(ReportedErrors().empty()) << file;
            EXPECT_EQ(ReportedErrors()[0].mNumber, 100091) << file;
        }
    }
}

// A 54-byte header for a BMP file of the given fields, followed by `data`.
Bytes BmpFile(int32_t width, int32_t height, uint16_t bits, uint32_t compression, uint32_t dataOffset, const Bytes& data,
              uint32_t coloursUsed = 0) {
    Bytes file(54, 0);
    file[0] = 'B';
    file[1] = 'M';
    StoreLe32(file.data() + 2, static_cast<uint32_t>(54 + data.size()));
    StoreLe32(file.data() + 10, dataOffset);
    StoreLe32(file.data() + 14, 40);
    StoreLe32(file.data() + 18, static_cast<uint32_t>(width));
    StoreLe32(file.data() + 22, static_cast<uint32_t>(height));
    StoreLe16(file.data() + 26, 1);
    StoreLe16(file.data() + 28, bits);
    StoreLe32(file.data() + 30, compression);
    StoreLe32(file.data() + 46, coloursUsed);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

TEST_F(ImageDecodeTest, DamagedAndRefusedBmpFiles) {
    const Bytes row24 = {1, 2, 3, 0};  // one 24-bit pixel and its padding
    struct Case {
        const char* mWhat;
        Bytes mFile;
        int32_t mError;  // 0: loads
    };
    Bytes noMagic = BmpFile(1, 1, 24, 0, 54, row24);
    noMagic[0] = 'X';
    const Case cases[] = {
        {"no BM", noMagic, 100070},
        {"header cut short", Bytes{'B', 'M', 0, 0}, 100070},
        {"pixel offset below 11", BmpFile(1, 1, 24, 0, 10, row24), 100080},
        {"compressed 8-bit", BmpFile(1, 1, 8, 1, 54, row24), 100090},
        {"compressed 4-bit", BmpFile(1, 1, 4, 2, 54, row24), 100090},
        {"top-down", BmpFile(1, -1, 24, 0, 54, row24), 100092},
        {"too wide", BmpFile(8193, 1, 24, 0, 54, row24), 100091},
        {"no width", BmpFile(0, 1, 24, 0, 54, row24), 100080},   // damaged, not too large
        {"no height", BmpFile(1, 0, 24, 0, 54, row24), 100080},
        {"rows past the end", BmpFile(2, 2, 24, 0, 54, row24), 100080},
        {"offset past the end", BmpFile(1, 1, 24, 0, 5000, row24), 100080},
        {"one 24-bit pixel", BmpFile(1, 1, 24, 0, 54, row24), 0},
    };
    for (const Case& c : cases) {
        ResetErrorReportState();
        ImageData image;
        const int result = DecodeImageBytes(image, 1, c.mFile, "t.bmp");
        EXPECT_EQ(result == 0, c.mError == 0) << c.mWhat;
        EXPECT_EQ(OnlyReport(), c.mError) << c.mWhat;
    }
}

TEST_F(ImageDecodeTest, BmpPaletteEntriesOutsideTheFileAreOpaqueBlackAndUnknownDepthsClear) {
    // An 8-bit image whose pixels use entries 0, 1 and 200 of a palette of which the file holds
    // only the first one (the pixel data follow at once).
    Bytes palette = {10, 20, 30, 0};
    Bytes file = BmpFile(3, 1, 8, 0, 58, palette, 256);
    file.insert(file.end(), {0, 1, 200, 0});
    ImageData image;
    ASSERT_EQ(DecodeImageBytes(image, 1, file, "p.bmp"), 0);
    // Entry 1 is read from the bytes that follow the palette: the pixel data.
    EXPECT_EQ(Bytes(image.mPixels.Bytes(), image.mPixels.Bytes() + 12),
              (Bytes{10, 20, 30, 255, 0, 1, 200, 255, 0, 0, 0, 255}));

    ImageData sixteen;
    ASSERT_EQ(DecodeImageBytes(sixteen, 1, BmpFile(2, 1, 16, 0, 54, {1, 2, 3, 4}), "s.bmp"), 0);
    EXPECT_EQ(Bytes(sixteen.mPixels.Bytes(), sixteen.mPixels.Bytes() + 8),
              (Bytes{0x80, 0x80, 0x80, 0, 0x80, 0x80, 0x80, 0})) << "cleared, then normalised";
}

TEST_F(ImageDecodeTest, DamagedPngAndJpegAreReported) {
    ASSERT_TRUE(WriteWithConvert(mFolder.Path(), Pattern(), kWidth, kHeight, "", "PNG32:ok.png"));
    ASSERT_TRUE(WriteWithConvert(mFolder.Path(), Pattern(), kWidth, kHeight, "", "JPEG:ok.jpg"));
    const Bytes png = ReadWholeFile(mFolder / "ok.png"), jpg = ReadWholeFile(mFolder / "ok.jpg");
    struct Case {
        const char* mWhat;
        Bytes mFile;
        uint8_t mType;
        int32_t mError;
    };
    Bytes pngFlipped = png;
    pngFlipped[pngFlipped.size() / 2] ^= 0x55;
    const Case cases[] = {
        {"png cut in half", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2)), 2, 100200},
        {"png damaged inside", pngFlipped, 2, 100200},
        {"png signature only", Bytes(png.begin(), png.begin() + 8), 2, 100200},
        {"not a jpeg", Bytes{1, 2, 3, 4, 5}, 3, 100210},
        {"jpeg header only", Bytes(jpg.begin(), jpg.begin() + 20), 3, 100210},
    };
    for (const Case& c : cases) {
        ResetErrorReportState();
        ImageData image;
        EXPECT_EQ(DecodeImageBytes(image, c.mType, c.mFile, "x"), -1) << c.mWhat;
        EXPECT_EQ(OnlyReport(), c.mError) << c.mWhat;
    }
    // A JPEG too large is reported twice: the size, then the decoder.
    ASSERT_TRUE(RunConvert("-size 8193x2 xc:blue 'JPEG:" + (mFolder / "wide.jpg").string() + "'"));
    ResetErrorReportState();
    ImageData wide;
    EXPECT_EQ(DecodeImageBytes(wide, 3, ReadWholeFile(mFolder / "wide.jpg"), "wide.jpg"), -1);
    ASSERT_EQ(ReportedErrors().size(), 2u);
    EXPECT_EQ(ReportedErrors()[1].mNumber, 100210);
}

TEST_F(ImageDecodeTest, PsdIsRefusedAndOtherKindsAreNotImages) {
    Bytes psd = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 10, 0, 0, 0, 20};
    ImageData image;
    EXPECT_EQ(DecodeImageBytes(image, 7, psd, "a.psd"), -1);
    EXPECT_EQ(OnlyReport(), 100220);
    for (uint8_t type : {0, 5, 6, 10, 255}) {
        ResetErrorReportState();
        EXPECT_EQ(DecodeImageBytes(image, type, psd, "a.wav"), -1);
        EXPECT_EQ(OnlyReport(), 100030) << int(type);
    }
}

TEST_F(ImageDecodeTest, ModelFilesGiveATransparentPlaceholder) {
    ImageData image;
    ASSERT_EQ(DecodeImageBytes(image, 9, Bytes{1, 2, 3}, "m.psb"), 0);
    EXPECT_EQ(image.mWidth, 2);
    EXPECT_EQ(image.mHeight, 2);
    EXPECT_EQ(image.mHasAlpha, 1);
    EXPECT_EQ(image.mPixels.Bytes()[3], 0);
}

TEST_F(ImageDecodeTest, FilesAreFoundThroughTheResourceSourcesAndMissingOnesAreEmpty) {
    const fs::path previous = fs::current_path();
    fs::current_path(mFolder.Path());
    ResetResourceState();
    ASSERT_TRUE(WriteWithConvert(mFolder.Path(), Pattern(), kWidth, kHeight, "-alpha off -type truecolor", "BMP3:pic.bmp"));

    ImageData found;
    EXPECT_EQ(DecodeImageFile(found, "pic"), 0);
    EXPECT_EQ(found.mWidth, kWidth);
    EXPECT_EQ(found.mHeight, kHeight);

    // KCG files are found under their own extension.
    const Bytes pixels = RandomBytes(2 * 3 * 4, 8);
    WriteWholeFile(mFolder / "own.kcg", EncodeKcg(pixels.data(), 2, 3, KcgStorage::kSplit));
    ImageData kcg;
    EXPECT_EQ(DecodeImageFile(kcg, "own.kcg"), 0);
    EXPECT_EQ(kcg.mHeight, 3);
    EXPECT_EQ(kcg.mHasAlpha, 1);

    ImageData missing;
    missing.mHasAlpha = 1;
    EXPECT_EQ(DecodeImageFile(missing, "nowhere"), 0);
    EXPECT_EQ(missing.mWidth, 1);
    EXPECT_EQ(missing.mHeight, 1);
    EXPECT_EQ(missing.mHasAlpha, 0);
    EXPECT_EQ(Bytes(missing.mPixels.Bytes(), missing.mPixels.Bytes() + 4), (Bytes{0x80, 0x80, 0x80, 0}));
    EXPECT_TRUE(ReportedErrors().empty());
    fs::current_path(previous);
    ResetResourceState();
}

TEST_F(ImageDecodeTest, AllocationRefusesWidthsAbove8192AndKeepsTheSpareRow) {
    PixelBuffer buffer;
    EXPECT_EQ(AllocImagePixels(buffer, 8193, 1, "big"), nullptr);
    EXPECT_EQ(OnlyReport(), 100010);
    ASSERT_NE(AllocImagePixels(buffer, 3, 2, "small"), nullptr);
    EXPECT_EQ(buffer.Size(), 3u * 4 * 2 + 3 * 4 + 4);
    EXPECT_EQ(PixelBufferBytes(0, 5), 0u);
}

}  // namespace

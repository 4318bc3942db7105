// The BMP, PNG and JPEG decoders against ImageMagick's decoding of the same files, the size
// limits, damaged and refused files, and the pixel storage.
#include <gtest/gtest.h>
#include <zlib.h>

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

// Row bytes grow from 5 to 8 at 1 bit, 19 to 20 at 4, 37 to 40 at 8 and 111 to 112 at 24; a 32-bit
// row has 148 and needs no padding.
constexpr int kWidth = 37, kHeight = 19;  // odd, so that every row of every depth is padded

class ImageDecodersTest : public testing::Test {
public:
    // TempFolder leaves its path empty when it cannot create the folder. A fatal failure here
    // makes GoogleTest skip the test body, so no file is written to a wrong place.
    void SetUp() override { ASSERT_FALSE(mFolder.Path().empty()); }

    // Random pixels, about a quarter of them fully transparent.
    static Bytes Pattern(int width = kWidth, int height = kHeight) {
        // The seed is fixed, so calls with the same size give the same pixels in every test and
        // every run.
        Bytes rgba = RandomBytes(static_cast<size_t>(width * height * 4), 11);
        for (size_t i = 3; i < rgba.size(); i += 4)
            if (rgba[i] < 64) rgba[i] = 0;
        return rgba;
    }

    // Decodes `file` as the engine does and compares it with ImageMagick's decoding.
    void ExpectSameAsImageMagick(const std::string& file, Decoder decoder, uint8_t hasAlpha) {
        const fs::path path = mFolder / file;
        const Bytes bytes = ReadWholeFile(path);
        // ReadWholeFile returns no bytes for a file that is missing, so this catches a wrong name
        // before the decoder is blamed.
        ASSERT_FALSE(bytes.empty()) << file;
        ImageData image;
        const DecodeResult result = DecodeAsTheEngine(decoder, image, bytes);
        ASSERT_TRUE(result.mOk) << file;
        // The colours under alpha 0 may differ between decoders. DecodeAsTheEngine replaces them
        // with 0x80, so the expected pixels get the same treatment.
        const Bytes expected = NormalisedRgba(DecodeWithConvert(path, mFolder.Path()));
        // Also fails when convert could not decode the file, because DecodeWithConvert then
        // returns no bytes.
        ASSERT_EQ(static_cast<size_t>(image.mWidth) * static_cast<size_t>(image.mHeight) * 4, expected.size()) << file;
        EXPECT_EQ(ImageAsRgba(image), expected) << file;
        EXPECT_EQ(image.mHasAlpha, hasAlpha) << file;
        // A success must be silent: a note left on a good file is an error here.
        EXPECT_TRUE(result.mNotes.empty()) << file;
    }

    TempFolder mFolder;
};

TEST_F(ImageDecodersTest, BmpOfEveryBitDepthDecodesAsImageMagickDoes) {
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
        // Offset 28 holds the bits per pixel. ImageMagick picks the depth from the options and the
        // pixels, so without this check a case could test a different depth from the one it names.
        ASSERT_TRUE(ReadLe16At(ReadWholeFile(mFolder / c.mFile), 28, bits));
        ASSERT_EQ(bits, c.mBits) << "ImageMagick wrote another depth for " << c.mFile;
        ExpectSameAsImageMagick(c.mFile, DecodeBmp, c.mHasAlpha);
    }
    // A one-pixel-wide 24-bit file: three data bytes and one padding byte per row.
    ASSERT_TRUE(WriteWithConvert(mFolder.Path(), Pattern(1, 5), 1, 5, "-alpha off -type truecolor", "BMP3:narrow.bmp"));
    // The 54 header bytes and five rows of 4 make 74, which proves that the file really has the
    // padding the decoder must skip.
    EXPECT_EQ(ReadWholeFile(mFolder / "narrow.bmp").size(), 54u + 5 * 4);
    ExpectSameAsImageMagick("narrow.bmp", DecodeBmp, 0);
}

TEST_F(ImageDecodersTest, PngAndJpegDecodeAsImageMagickDoes) {
    // Keeps gamma and colour chunks out of the files, since the PNG decoder corrects for gamma and
    // the pixels would change. The trailing space lets further options be appended.
    const std::string plain = "-define png:exclude-chunks=gAMA,cHRM,sRGB,bKGD,tIME,zTXt,tEXt ";
    struct Case {
        std::string mOptions;
        const char* mFile;
        Decoder mDecoder;
        uint8_t mHasAlpha;
    };
    // The palette PNG expects flag 0 although its pattern has transparent pixels; the next test
    // looks at that case closely. The JPEG files are compared exactly as well, with no tolerance
    // for rounding.
    const Case cases[] = {
        {plain, "PNG32:rgba.png", DecodePng, 1},
        {plain + "-interlace PNG", "PNG32:interlaced.png", DecodePng, 1},
        {plain, "PNG24:rgb.png", DecodePng, 0},
        {plain + "-depth 16", "PNG64:deep.png", DecodePng, 1},
        {plain + "-colorspace Gray -alpha off", "PNG:grey.png", DecodePng, 0},
        {plain + "-colorspace Gray -alpha on", "PNG:greyalpha.png", DecodePng, 1},
        {plain + "-colors 32", "PNG8:palette.png", DecodePng, 0},
        {"-quality 90", "JPEG:colour.jpg", DecodeJpeg, 0},
        {"-quality 80 -interlace JPEG", "JPEG:progressive.jpg", DecodeJpeg, 0},
        {"-colorspace Gray -quality 85", "JPEG:grey.jpg", DecodeJpeg, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteWithConvert(mFolder.Path(), Pattern(), kWidth, kHeight, c.mOptions, c.mFile)) << c.mFile;
        // WriteWithConvert puts the file in the folder without its format prefix, so
        // "PNG32:rgba.png" has to be looked up as "rgba.png".
        ExpectSameAsImageMagick(std::string(c.mFile).substr(std::string(c.mFile).find(':') + 1), c.mDecoder, c.mHasAlpha);
    }
}

TEST_F(ImageDecodersTest, APalettePngWithTransparencyKeepsItsAlphaButIsFlaggedOpaque) {
    ASSERT_TRUE(WriteWithConvert(mFolder.Path(), Pattern(), kWidth, kHeight, "-colors 32", "PNG8:palette.png"));
    ImageData image;
    ASSERT_TRUE(DecodeAsTheEngine(DecodePng, image, ReadWholeFile(mFolder / "palette.png")).mOk);
    EXPECT_EQ(image.mHasAlpha, 0);
    // Counted so that the test cannot pass on a file without transparent pixels, where the check
    // inside the loop would never run.
    size_t transparent = 0;
    for (size_t i = 0; i < image.ImageBytes(); i += 4)
        if (image.mPixels.Bytes()[i + 3] == 0) {
            ++transparent;
            // The colour is already neutral although the image is flagged opaque, so normalising
            // goes by each pixel's alpha and not by mHasAlpha.
            EXPECT_EQ(image.mPixels.Bytes()[i], 0x80);
        }
    EXPECT_GT(transparent, 0u);
}

// The PNG with a gAMA chunk of the given value (100000 = 1.0) put behind its header.
Bytes WithGamma(Bytes png, uint32_t gamma) {
    // A PNG chunk is a big-endian length that counts only the data, here 4, then the type, the
    // data and a checksum.
    Bytes chunk = {0, 0, 0, 4, 'g', 'A', 'M', 'A',
                   static_cast<uint8_t>(gamma >> 24), static_cast<uint8_t>(gamma >> 16),
                   static_cast<uint8_t>(gamma >> 8), static_cast<uint8_t>(gamma)};
    // The checksum covers the type and the data but not the length, hence 8 bytes from offset 4.
    // With a wrong one the chunk would count as damaged.
    const uint32_t crc = static_cast<uint32_t>(crc32(0, chunk.data() + 4, 8));
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(static_cast<uint8_t>(crc >> shift));
    // That is 8 bytes of signature and 25 of IHDR: length 4, type 4, data 13 and checksum 4. The
    // gamma chunk has to come before the palette and the image data.
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());  // signature and IHDR take 33 bytes
    return png;
}

TEST_F(ImageDecodersTest, APngGammaIsCorrectedForTheDisplay) {
    // The file is written without a gamma chunk, so the one that WithGamma inserts is the only one
    // the decoder sees.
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
        // For a grey of 127, 127 / 255 is about 0.498; raised to 1 / 2.2 it is 0.728, or about 186
        // of 255. With 45455 the exponent is 1 / (0.45455 * 2.2), almost exactly 1, so the value
        // stays. The ranges leave room for rounding.
        ImageData image;
        ASSERT_TRUE(DecodePng(image, WithGamma(png, c.mGamma)).mOk);
        EXPECT_GE(image.mPixels.Bytes()[0], c.mLow) << c.mGamma;
        EXPECT_LE(image.mPixels.Bytes()[0], c.mHigh) << c.mGamma;
    }
}

TEST_F(ImageDecodersTest, TheSizeLimitIs8192) {
    struct Case {
        const char* mSize;
        const char* mFile;
        Decoder mDecoder;
        bool mLoads;
    };
    const Case cases[] = {
        {"8192x1", "PNG24:wide.png", DecodePng, true},   {"8193x1", "PNG24:wider.png", DecodePng, false},
        {"1x8192", "PNG24:tall.png", DecodePng, true},   {"1x8193", "PNG24:taller.png", DecodePng, false},
        {"8192x2", "JPEG:wide.jpg", DecodeJpeg, true},   {"8193x2", "JPEG:wider.jpg", DecodeJpeg, false},
        {"8192x1", "BMP3:wide.bmp", DecodeBmp, true},    {"8193x1", "BMP3:wider.bmp", DecodeBmp, false},
        {"8192x1", "GIF:wide.gif", DecodeGif, true},     {"8193x1", "GIF:wider.gif", DecodeGif, false},
    };
    for (const Case& c : cases) {
        const std::string target = c.mFile, file = target.substr(target.find(':') + 1);
        // The folder goes between the prefix and the name, so "PNG24:wide.png" becomes "PNG24:"
        // followed by the full path, all inside one pair of shell quotes.
        ASSERT_TRUE(RunConvert(std::string("-size ") + c.mSize + " xc:red -alpha off '" + target.substr(0, target.find(':') + 1) +
                               (mFolder / file).string() + "'"));
        ImageData image;
        const DecodeResult result = DecodeAsTheEngine(c.mDecoder, image, ReadWholeFile(mFolder / file));
        EXPECT_EQ(result.mOk, c.mLoads) << file;
        if (!c.mLoads) {
            // Only the first report is compared, because a JPEG that is too large notes a second
            // one and OnlyReport would give 0 for it.
            ASSERT_FALSE(ReportNumbers(result).empty()) << file;
            EXPECT_EQ(ReportNumbers(result)[0], 100091) << file;
        }
    }
}

// A 54-byte header for a BMP file of the given fields, followed by `data`.
Bytes BmpFile(int32_t width, int32_t height, uint16_t bits, uint32_t compression, uint32_t dataOffset, const Bytes& data,
              uint32_t coloursUsed = 0) {
    // A 14-byte file header and a 40-byte info header; fields that are not set stay 0.
    Bytes file(54, 0);
    file[0] = 'B';
    file[1] = 'M';
    StoreLe32(file.data() + 2, static_cast<uint32_t>(54 + data.size()));
    // Taken from the caller and not worked out from the data, so a test can point it into the
    // headers, past a gap or beyond the file. A palette has to be part of `data`.
    StoreLe32(file.data() + 10, dataOffset);
    StoreLe32(file.data() + 14, 40);
    // The cast keeps the bit pattern of a negative value, so a height of -1 is stored as FF FF FF
    // FF, which marks a top-down file.
    StoreLe32(file.data() + 18, static_cast<uint32_t>(width));
    StoreLe32(file.data() + 22, static_cast<uint32_t>(height));
    StoreLe16(file.data() + 26, 1);
    StoreLe16(file.data() + 28, bits);
    StoreLe32(file.data() + 30, compression);
    StoreLe32(file.data() + 46, coloursUsed);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

TEST_F(ImageDecodersTest, DamagedAndRefusedBmpFiles) {
    const Bytes row24 = {1, 2, 3, 0};  // one 24-bit pixel and its padding
    struct Case {
        const char* mWhat;
        Bytes mFile;
        int32_t mError;  // 0: loads
    };
    Bytes noMagic = BmpFile(1, 1, 24, 0, 54, row24);
    noMagic[0] = 'X';
    // Most cases change one thing in the last entry, which loads, so the failure comes from that
    // change. "Rows past the end" needs two rows of 8 bytes and has 4. The file 8193 wide is also
    // far too short, yet the size is what must be reported.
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
        ImageData image;
        const DecodeResult result = DecodeAsTheEngine(DecodeBmp, image, c.mFile);
        // Needed beside the next check: OnlyReport gives 0 for a success, but also for a failure
        // with no report or with several.
        EXPECT_EQ(result.mOk, c.mError == 0) << c.mWhat;
        EXPECT_EQ(OnlyReport(result), c.mError) << c.mWhat;
    }
}

// The rows must fit the file exactly: with every padded row there the file loads, one byte
// less is damage. A bound one row or one padding too lax, or one measured from the headers
// instead of the data offset, loads the short file and reads past its end.
TEST_F(ImageDecodersTest, BmpRowsMustEndWithinTheFileToTheByte) {
    struct Case {
        int32_t mWidth;
        uint16_t mBits;
        size_t mPalette;   // bytes of palette after the headers
        size_t mGap;       // bytes between the palette and the rows
        size_t mRowBytes;  // a row with its padding to 4 bytes
    };
    const Case cases[] = {
        {9, 1, 8, 0, 4},    // 2 bytes of pixels, 2 of padding
        {3, 4, 64, 0, 4},   // 2 and 2
        {3, 24, 0, 0, 12},  // 9 and 3
        {3, 24, 0, 6, 12},  // rows after a gap
        {4, 24, 0, 0, 12},  // no padding
    };
    const int32_t height = 3;
    for (const Case& c : cases) {
        // The fourth case starts its rows at 54 + 0 + 6 = 60 and needs 3 rows of 12 bytes, so the
        // exact file has 96 bytes and the short one 95.
        const uint32_t offset = static_cast<uint32_t>(54 + c.mPalette + c.mGap);
        for (size_t missing : {size_t{0}, size_t{1}}) {
            SCOPED_TRACE(std::to_string(c.mBits) + " bits, width " + std::to_string(c.mWidth) + ", gap " +
                         std::to_string(c.mGap) + (missing != 0 ? ", one byte short" : ", exact"));
            // The byte left out is the last of the last row. In the padded cases it is padding and
            // no pixel is lost, but the file must still be refused. The filler value does not
            // matter, as only the outcome is checked.
            const Bytes data(c.mPalette + c.mGap + c.mRowBytes * height - missing, 0x5A);
            ImageData image;
            const DecodeResult result = DecodeAsTheEngine(DecodeBmp, image, BmpFile(c.mWidth, height, c.mBits, 0, offset, data));
            EXPECT_EQ(result.mOk, missing == 0);
            EXPECT_EQ(OnlyReport(result), missing != 0 ? 100080 : 0);
        }
    }
}

TEST_F(ImageDecodersTest, BmpPaletteEntriesOutsideTheFileAreOpaqueBlackAndUnknownDepthsClear) {
    // An 8-bit image whose pixels use entries 0, 1 and 200 of a palette of which the file holds
    // only the first one (the pixel data follow at once).
    Bytes palette = {10, 20, 30, 0};
    // The header claims 256 colours, while the pixel data begin at 58, right after the one entry
    // of 4 bytes.
    Bytes file = BmpFile(3, 1, 8, 0, 58, palette, 256);
    // Three indices and one byte of padding, which bring the file to 62 bytes. Entry 1 lies at 58
    // and is read as B 0, G 1, R 200; entry 200 would lie at 54 + 800 = 854, outside the file, and
    // comes out black.
    file.insert(file.end(), {0, 1, 200, 0});
    ImageData image;
    ASSERT_TRUE(DecodeAsTheEngine(DecodeBmp, image, file).mOk);
    // Entry 1 is read from the bytes that follow the palette: the pixel data.
    EXPECT_EQ(Bytes(image.mPixels.Bytes(), image.mPixels.Bytes() + 12),
              (Bytes{10, 20, 30, 255, 0, 1, 200, 255, 0, 0, 0, 255}));

    ImageData sixteen;
    // A 16-bit file loads without an error, but its four data bytes do not appear in the pixels.
    ASSERT_TRUE(DecodeAsTheEngine(DecodeBmp, sixteen, BmpFile(2, 1, 16, 0, 54, {1, 2, 3, 4})).mOk);
    EXPECT_EQ(Bytes(sixteen.mPixels.Bytes(), sixteen.mPixels.Bytes() + 8),
              (Bytes{0x80, 0x80, 0x80, 0, 0x80, 0x80, 0x80, 0})) << "cleared, then normalised";
}

TEST_F(ImageDecodersTest, DamagedPngAndJpegAreReported) {
    ASSERT_TRUE(WriteWithConvert(mFolder.Path(), Pattern(), kWidth, kHeight, "", "PNG32:ok.png"));
    ASSERT_TRUE(WriteWithConvert(mFolder.Path(), Pattern(), kWidth, kHeight, "", "JPEG:ok.jpg"));
    const Bytes png = ReadWholeFile(mFolder / "ok.png"), jpg = ReadWholeFile(mFolder / "ok.jpg");
    struct Case {
        const char* mWhat;
        Bytes mFile;
        Decoder mDecoder;
        int32_t mError;
    };
    Bytes pngFlipped = png;
    // The length stays the same, so only a check of the contents, such as PNG's chunk checksums,
    // can find this damage.
    pngFlipped[pngFlipped.size() / 2] ^= 0x55;
    const Case cases[] = {
        {"png cut in half", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2)), DecodePng, 100200},
        {"png damaged inside", pngFlipped, DecodePng, 100200},
        {"png signature only", Bytes(png.begin(), png.begin() + 8), DecodePng, 100200},
        {"not a jpeg", Bytes{1, 2, 3, 4, 5}, DecodeJpeg, 100210},
        {"jpeg header only", Bytes(jpg.begin(), jpg.begin() + 20), DecodeJpeg, 100210},
    };
    for (const Case& c : cases) {
        ImageData image;
        EXPECT_EQ(OnlyReport(DecodeAsTheEngine(c.mDecoder, image, c.mFile)), c.mError) << c.mWhat;
    }
    // A JPEG too large is refused twice: the size, then the decoder.
    ASSERT_TRUE(RunConvert("-size 8193x2 xc:blue 'JPEG:" + (mFolder / "wide.jpg").string() + "'"));
    ImageData wide;
    const DecodeResult result = DecodeJpeg(wide, ReadWholeFile(mFolder / "wide.jpg"));
    EXPECT_FALSE(result.mOk);
    // The order counts as well: TheSizeLimitIs8192 expects the size report to be the first one.
    EXPECT_EQ(ReportNumbers(result), (std::vector<int32_t>{100091, 100210}));
}

TEST_F(ImageDecodersTest, AllocationRefusesWidthsAbove8192AndKeepsTheSpareRow) {
    PixelBuffer buffer;
    DecodeResult refused;
    // The refusal is passed back through the result argument too: it is marked as failed and gets
    // a kTooWide note with the requested size, which ReportNumbers would not list because it is no
    // report.
    EXPECT_FALSE(AllocPixels(buffer, 8193, 1, refused));
    EXPECT_FALSE(refused.mOk);
    ASSERT_EQ(refused.mNotes.size(), 1u);
    EXPECT_EQ(refused.mNotes[0].mKind, DecodeNoteKind::kTooWide);
    EXPECT_EQ(refused.mNotes[0].mWidth, 8193);
    EXPECT_EQ(refused.mNotes[0].mHeight, 1);
    EXPECT_FALSE(buffer);

    DecodeResult made;
    ASSERT_TRUE(AllocPixels(buffer, 3, 2, made));
    EXPECT_TRUE(made.mOk);
    EXPECT_TRUE(made.mNotes.empty());
    // Two rows of 12 bytes, one spare row of 12 and 4 more bytes: 40 in all.
    EXPECT_EQ(buffer.Size(), 3u * 4 * 2 + 3 * 4 + 4);
    // An empty image needs no bytes at all; the sum above would still give 4 for a width of 0.
    EXPECT_EQ(PixelBufferBytes(0, 5), 0u);
}

}  // namespace

// The KCG reader: stored and split files (with and without workers), the magic check, damaged
// headers and streams, and files written by the kcg tool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/byte_reader.h"
#include "core/error_report.h"
#include "core/worker_pool.h"
#include "graphics/image_decode.h"
#include "graphics/kcg_decoder.h"
#include "graphics/kcg_format.h"
#include "graphics_fixture.h"
#include "image_tools.h"
#include "kcg_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Tests begin with the image jobs registered but no pool of their own; whatever pool a test starts
// is stopped in TearDown, before the graphics state is reset.
class KcgDecoderTest : public GraphicsTest {
public:
    void SetUp() override {
        GraphicsTest::SetUp();
        RegisterImageWorkerJobs();
    }
    void TearDown() override {
        StopWorkerPool();
        GraphicsTest::TearDown();
    }

    // Makes pixels that a decode must return byte for byte. Alpha 0 is ruled out because
    // normalising writes 0x80 over the colour of such pixels. The value i / 40 is cut to 8 bits,
    // so it starts again at 0 after 2560 pixels.
    static Bytes Pixels(int32_t width, int32_t height) {
        Bytes p = RandomBytes(static_cast<size_t>(width * height * 4), 21);
        for (size_t i = 0; i < p.size(); i += 4) {
            p[i] = static_cast<uint8_t>(i / 40);  // something zlib can compress
            if (p[i + 3] == 0) p[i + 3] = 1;      // no pixel that normalising would change
        }
        return p;
    }

    // Type 8 is the KCG kind. The result is 0 for a loaded image and -1 for a refused one.
    static int Decode(ImageData& image, const Bytes& file) { return DecodeImageBytes(image, 8, file, "t.kcg"); }
    // Takes ImageBytes() and not the size of the buffer, because an allocation also holds a spare
    // row behind the picture.
    static Bytes ImageBytes(const ImageData& image) {
        return Bytes(image.mPixels.Bytes(), image.mPixels.Bytes() + image.ImageBytes());
    }
};

TEST_F(KcgDecoderTest, StoredAndSplitFilesGiveThePixelsWithAndWithoutWorkers) {
    // With 17 rows the two streams of a split file cannot hold equal numbers of whole rows.
    const Bytes pixels = Pixels(33, 17);
    for (KcgStorage storage : {KcgStorage::kStored, KcgStorage::kSplit}) {
        const Bytes file = EncodeKcg(pixels.data(), 33, 17, storage);
        for (int32_t workers : {0, 1, 2, 4}) {
            // Ends the pool of the round before, so that each worker count starts afresh.
            StopWorkerPool();
            ASSERT_TRUE(StartWorkerPool(workers));
            ImageData image;
            ASSERT_EQ(Decode(image, file), 0) << workers;
            EXPECT_EQ(image.mWidth, 33);
            EXPECT_EQ(image.mHeight, 17);
            EXPECT_EQ(image.mHasAlpha, 1);
            EXPECT_EQ(ImageBytes(image), pixels) << "workers " << workers;
        }
    }
    EXPECT_TRUE(ReportedErrors().empty());
}

TEST_F(KcgDecoderTest, AWrongMagicStillLoadsAfterItsMessage) {
    const Bytes pixels = Pixels(4, 3);
    Bytes file = EncodeKcg(pixels.data(), 4, 3, KcgStorage::kStored);
    file[0] = 'X';
    testing::internal::CaptureStderr();
    ImageData image;
    EXPECT_EQ(Decode(image, file), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("File Check Error."), std::string::npos);
    // The pixels are compared as well, since a wrong magic must not shift where the data is read
    // from.
    EXPECT_EQ(ImageBytes(image), pixels);
}

TEST_F(KcgDecoderTest, DamagedFilesAreRefused) {
    const Bytes pixels = Pixels(8, 8);
    const Bytes stored = EncodeKcg(pixels.data(), 8, 8, KcgStorage::kStored);
    const Bytes split = EncodeKcg(pixels.data(), 8, 8, KcgStorage::kSplit);
    // The file is taken by value, so each case patches its own copy. Values are written as
    // little-endian 32-bit words, and 0xFFFFFFFF stands for a height of -1.
    auto with = [](Bytes file, size_t at, uint32_t value) {
        StoreLe32(file.data() + at, value);
        return file;
    };
    // The compressed size of the first stream depends on zlib, so it is read from the file and not
    // written down here.
    uint32_t firstStored = 0;
    ReadLe32At(split, kcg::kFirstStoredAt, firstStored);
    struct Case {
        const char* mWhat;
        Bytes mFile;
        int32_t mError;        // the report, or 0 for none
        const char* mMessage;  // the message box, or null
    };
    Bytes flipped = split;
    flipped[kcg::kHeaderBytes + 3] ^= 0xFF;
    // Sizes are wrong by the smallest step. The image takes 8 * 8 * 4 = 256 bytes, so 257 is too
    // many for the first stream; the second has four rows of 32 bytes left, so 129 is too many.
    // One byte less of stored size cuts the end off the first stream. Header faults give a
    // numbered report, stream faults only a message.
    const Case cases[] = {
        {"header cut short", Bytes(stored.begin(), stored.begin() + 40), 104010, nullptr},
        {"pixels cut short", Bytes(stored.begin(), stored.end() - 1), 104010, nullptr},
        {"too wide", with(stored, kcg::kWidthAt, 8193), 100091, nullptr},
        // A side below 1 is a damaged file, not one too large.
        {"negative height", with(stored, kcg::kHeightAt, 0xFFFFFFFFu), 104010, nullptr},
        {"no width", with(stored, kcg::kWidthAt, 0), 104010, nullptr},
        {"first stream damaged", flipped, 0, "Uncompress Status Error 1."},
        {"first stream past the file", with(split, kcg::kFirstStoredAt, 100000), 0, "Uncompress Status Error 1."},
        {"first stream larger than the image", with(split, kcg::kFirstInflatedAt, 8 * 8 * 4 + 1), 0,
         "Uncompress Status Error 1."},
        {"second stream past the file", with(split, kcg::kSecondStoredAt, 100000), 0, "Uncompress Status Error 2."},
        {"second stream larger than the rest", with(split, kcg::kSecondInflatedAt, 8 * 4 * 4 + 1), 0,
         "Uncompress Status Error 2."},
        {"second stream where the first ends", with(split, kcg::kFirstStoredAt, firstStored - 1), 0,
         "Uncompress Status Error 1."},
    };
    // Without workers and with one for each stream, the same number and message must come out.
    for (int32_t workers : {0, 2}) {
        StopWorkerPool();
        ASSERT_TRUE(StartWorkerPool(workers));
        for (const Case& c : cases) {
            ResetErrorReportState();
            testing::internal::CaptureStderr();
            ImageData image;
            EXPECT_EQ(Decode(image, c.mFile), -1) << c.mWhat;
            const std::string shown = testing::internal::GetCapturedStderr();
            // The list may be empty, so its first entry is read only after that check, and 0
            // stands for no report.
            EXPECT_EQ(ReportedErrors().empty() ? 0 : ReportedErrors()[0].mNumber, c.mError) << c.mWhat;
            if (c.mMessage) {
                EXPECT_NE(shown.find(c.mMessage), std::string::npos) << c.mWhat << " workers " << workers;
            }
        }
    }
}

TEST_F(KcgDecoderTest, UnknownStorageClearsThePixelsAndShortStreamsLeaveNoStaleBytes) {
    const Bytes pixels = Pixels(4, 4);
    Bytes odd = EncodeKcg(pixels.data(), 4, 4, KcgStorage::kStored);
    // 7 is neither stored (0) nor split (1). The load still succeeds, but with cleared pixels in
    // place of the file's.
    StoreLe32(odd.data() + kcg::kStorageAt, 7);
    ImageData image;
    ASSERT_EQ(Decode(image, odd), 0);
    Bytes neutral;
    // Sixteen pixels of a 4 x 4 image: cleared to zero they have alpha 0, which normalising turns
    // into grey 0x80.
    for (int i = 0; i < 16; ++i) neutral.insert(neutral.end(), {0x80, 0x80, 0x80, 0});
    EXPECT_EQ(ImageBytes(image), neutral) << "cleared, then normalised";

    // Streams that fill only the first rows: the rest of a reused buffer is cleared.
    const Bytes small = EncodeKcg(pixels.data(), 4, 2, KcgStorage::kSplit);
    Bytes declared = small;
    // The header now claims four rows while the streams hold two, so they fill 32 of 64 bytes.
    StoreLe32(declared.data() + kcg::kHeightAt, 4);
    ImageData reused;
    // A full picture goes into the same image first, so its last two rows would show through if
    // the tail were not cleared.
    ASSERT_EQ(Decode(reused, EncodeKcg(pixels.data(), 4, 4, KcgStorage::kStored)), 0);
    ASSERT_EQ(Decode(reused, declared), 0);
    const Bytes out = ImageBytes(reused);
    // Rows 0 and 1 must come from the streams, which were encoded from the start of the same
    // pixels.
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 32), Bytes(pixels.begin(), pixels.begin() + 32));
    EXPECT_EQ(Bytes(out.begin() + 32, out.end()), Bytes(neutral.begin() + 32, neutral.end()));
}

TEST_F(KcgDecoderTest, TheToolWritesFilesTheEngineReadsAsThePng) {
    TempFolder folder;
    Bytes rgba = RandomBytes(29 * 13 * 4, 4);
    // Alpha below 30 becomes 0, roughly one pixel in nine, so that both readers have transparent
    // pixels to normalise and must do it alike.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = rgba[i] < 30 ? 0 : rgba[i];
    ASSERT_TRUE(WriteWithConvert(folder.Path(), rgba, 29, 13, "-define png:exclude-chunks=gAMA,cHRM,sRGB,bKGD", "PNG32:in.png"));
    ImageData png;
    ASSERT_EQ(DecodeImageBytes(png, 2, ReadWholeFile(folder / "in.png"), "in.png"), 0);
    // The empty option shows the tool's default, which is split storage.
    for (const char* option : {"--store", "--split", ""}) {
        const std::string out = (folder / "out.kcg").string();
        // Single quotes keep a path with spaces in one argument of the shell.
        const std::string command =
            std::string(KCG_TOOL) + " encode '" + (folder / "in.png").string() + "' '" + out + "' " + option;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const Bytes file = ReadWholeFile(out);
        // 9 is neither storage kind, so a header that could not be read fails the comparison
        // below.
        uint32_t storage = 9;
        ReadLe32At(file, kcg::kStorageAt, storage);
        EXPECT_EQ(storage, std::string(option) == "--store" ? 0u : 1u) << option;
        ImageData kcg;
        ASSERT_EQ(Decode(kcg, file), 0) << option;
        EXPECT_EQ(ImageBytes(kcg), ImageBytes(png)) << option;
    }
    // A missing input file and a missing output name must each give a non-zero status. stderr is
    // dropped to keep the expected complaints out of the test output.
    EXPECT_NE(std::system((std::string(KCG_TOOL) + " encode '" + (folder / "missing.png").string() + "' x.kcg 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((std::string(KCG_TOOL) + " encode only-one 2>/dev/null").c_str()), 0);
}

}  // namespace

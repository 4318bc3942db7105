// Loading image files as the engine does: what the decoders note becomes the engine's message
// boxes and fatal reports, the kinds that are no decoder's, KCG inflation on the worker pool,
// the file lookup and the allocation of pictures the engine makes itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/byte_reader.h"
#include "core/error_report.h"
#include "core/state.h"
#include "core/worker_pool.h"
#include "graphics/codec/kcg_format.h"
#include "graphics/decode_reports.h"
#include "graphics/image_decode.h"
#include "graphics/image_pixels.h"
#include "graphics/image_worker_jobs.h"
#include "graphics_fixture.h"
#include "image_tools.h"
#include "kcg_writer.h"
#include "resource/state.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Each test gets a temporary folder of its own and the image jobs registered; a test that needs
// the pool starts it itself. Stopping it in TearDown also covers a test that an ASSERT ended
// early.
class ImageDecodeTest : public GraphicsTest {
public:
    void SetUp() override {
        GraphicsTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
        // folder.
        ASSERT_FALSE(mFolder.Path().empty());
        RegisterImageWorkerJobs();
    }
    void TearDown() override {
        StopWorkerPool();
        // A fatal report raises this global flag, which would otherwise still be set in the next
        // test.
        g_QuitRequested = false;
        GraphicsTest::TearDown();
    }

    // The numbers reported since the last reset.
    static std::vector<int32_t> Reported() {
        std::vector<int32_t> numbers;
        for (const ErrorReportRecord& r : ReportedErrors()) numbers.push_back(r.mNumber);
        return numbers;
    }

    TempFolder mFolder;
};

TEST_F(ImageDecodeTest, EachNoteBecomesItsMessageOrFatalReportInOrder) {
    struct Case {
        const char* mWhat;
        DecodeNote mNote;
        const char* mName;
        const char* mBox;  // the message box's text (UTF-8), or null
        std::vector<int32_t> mReports;
    };
    // A note carries the report number, then the width and height that the box text repeats.
    // Running out of memory is reported as 104030 with a file name and as 100010 without one. The
    // three KCG notes show a box and report nothing.
    const Case cases[] = {
        {"report", {DecodeNoteKind::kReport, 100070}, "a.bmp", nullptr, {100070}},
        {"too wide", {DecodeNoteKind::kTooWide, 0, 9000, 2}, "a.png", "ＣＧサイズが大きすぎます。X=9000, Y=2", {100010}},
        {"no memory", {DecodeNoteKind::kNoMemory, 0, 3, 4}, "a.png", "メモリ確保エラーです。[a.png](3, 4)", {104030}},
        {"no memory, no name", {DecodeNoteKind::kNoMemory, 0, 3, 4}, "", "メモリ確保エラーです。[](3, 4)", {100010}},
        {"file check", {DecodeNoteKind::kFileCheck}, "a.kcg", "File Check Error.", {}},
        {"first stream", {DecodeNoteKind::kFirstStream}, "a.kcg", "Uncompress Status Error 1.", {}},
        {"second stream", {DecodeNoteKind::kSecondStream}, "a.kcg", "Uncompress Status Error 2.", {}},
    };
    for (const Case& c : cases) {
        // Reports and the quit flag are global, so each case has to start from none.
        ResetErrorReportState();
        g_QuitRequested = false;
        testing::internal::CaptureStderr();
        ReportDecodeNote(c.mNote, c.mName);
        const std::string shown = testing::internal::GetCapturedStderr();
        EXPECT_EQ(Reported(), c.mReports) << c.mWhat;
        // A quit is requested exactly when something was reported; a box on its own lets the
        // engine go on.
        EXPECT_EQ(g_QuitRequested.load(), !c.mReports.empty()) << c.mWhat;
        for (const ErrorReportRecord& r : ReportedErrors()) EXPECT_TRUE(r.mFatal) << c.mWhat;
        if (c.mBox == nullptr) {
            EXPECT_EQ(shown.find("[message box]"), std::string::npos) << c.mWhat;
            continue;
        }
        // Including the empty caption line and the closing newline in the search demands the whole
        // text, not just its beginning.
        const size_t box = shown.find(std::string("[message box] caption: \n") + c.mBox + "\n");
        ASSERT_NE(box, std::string::npos) << c.mWhat << ": " << shown;
        // Both outputs go to stderr, so their positions in the capture give their order.
        if (!c.mReports.empty()) {
            EXPECT_LT(box, shown.find("kavori: error")) << c.mWhat << ": the box comes first";
        }
    }
}

TEST_F(ImageDecodeTest, ALoadReportsWhatTheDecoderNotedInItsOrder) {
    // A JPEG too large is reported twice: the size, then the decoder.
    ASSERT_TRUE(RunConvert("-size 8193x2 xc:blue 'JPEG:" + (mFolder / "wide.jpg").string() + "'"));
    // The file just written is 8193 pixels wide, one more than the limit of 8192.
    ImageData wide;
    EXPECT_EQ(DecodeImageBytes(wide, 3, ReadWholeFile(mFolder / "wide.jpg"), "wide.jpg"), -1);
    EXPECT_EQ(Reported(), (std::vector<int32_t>{100091, 100210}));

    // A KCG file without its magic shows its message and still loads.
    const Bytes pixels = RandomBytes(4 * 3 * 4, 5);
    Bytes file = EncodeKcg(pixels.data(), 4, 3, KcgStorage::kStored);
    // Only the first byte of the magic changes; the stored pixels behind the header stay intact.
    file[0] = 'X';
    ResetErrorReportState();
    testing::internal::CaptureStderr();
    ImageData image;
    EXPECT_EQ(DecodeImageBytes(image, 8, file, "t.kcg"), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("File Check Error."), std::string::npos);
    EXPECT_TRUE(ReportedErrors().empty());
}

TEST_F(ImageDecodeTest, KcgStreamsInflateOnTheWorkerPool) {
    Bytes pixels = RandomBytes(33 * 17 * 4, 21);
    // Normalising turns a pixel with alpha 0 into 0x80, 0x80, 0x80, 0, so the comparison below is
    // exact only without such pixels. Blue stays the same for ten pixels in a row, as i steps by 4
    // and is divided by 40.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<uint8_t>(i / 40);  // something zlib can compress
        if (pixels[i + 3] == 0) pixels[i + 3] = 1;  // no pixel that normalising would change
    }
    const Bytes split = EncodeKcg(pixels.data(), 33, 17, KcgStorage::kSplit);
    Bytes damaged = split;
    // The first stream begins where the header ends, so this inverts its fourth byte and leaves
    // the sizes in the header as they were.
    damaged[kcg::kHeaderBytes + 3] ^= 0xFF;
    // A split file holds two streams, so the counts cover no workers, fewer than streams, as many,
    // and more. Neither pixels nor message may depend on the count.
    for (int32_t workers : {0, 1, 2, 4}) {
        StopWorkerPool();
        ASSERT_TRUE(StartWorkerPool(workers));
        ResetErrorReportState();
        ImageData image;
        ASSERT_EQ(DecodeImageBytes(image, 8, split, "t.kcg"), 0) << workers;
        EXPECT_EQ(Bytes(image.mPixels.Bytes(), image.mPixels.Bytes() + image.ImageBytes()), pixels) << workers;

        testing::internal::CaptureStderr();
        ImageData broken;
        // A broken stream is told by the message alone: the call returns -1 and makes no numbered
        // report.
        EXPECT_EQ(DecodeImageBytes(broken, 8, damaged, "t.kcg"), -1) << workers;
        EXPECT_NE(testing::internal::GetCapturedStderr().find("Uncompress Status Error 1."), std::string::npos) << workers;
        EXPECT_TRUE(ReportedErrors().empty()) << workers;
    }
}

TEST_F(ImageDecodeTest, PsdIsRefusedAndOtherKindsAreNotImages) {
    Bytes psd = {'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 10, 0, 0, 0, 20};
    ImageData image;
    EXPECT_EQ(DecodeImageBytes(image, 7, psd, "a.psd"), -1);
    EXPECT_EQ(Reported(), std::vector<int32_t>{100220});
    // The same bytes go in under each type, so the type number alone leads to 100030 where type 7
    // gave 100220. int(type) keeps gtest from printing the uint8_t as a character.
    for (uint8_t type : {0, 5, 6, 10, 255}) {
        ResetErrorReportState();
        EXPECT_EQ(DecodeImageBytes(image, type, psd, "a.wav"), -1);
        EXPECT_EQ(Reported(), std::vector<int32_t>{100030}) << int(type);
    }
}

TEST_F(ImageDecodeTest, ModelFilesGiveATransparentPlaceholder) {
    ImageData image;
    // Three bytes that form no picture still succeed as type 9, so the 2 x 2 size does not come
    // from the content.
    ASSERT_EQ(DecodeImageBytes(image, 9, Bytes{1, 2, 3}, "m.psb"), 0);
    EXPECT_EQ(image.mWidth, 2);
    EXPECT_EQ(image.mHeight, 2);
    EXPECT_EQ(image.mHasAlpha, 1);
    // Byte 3 is the alpha of the first pixel.
    EXPECT_EQ(image.mPixels.Bytes()[3], 0);
}

TEST_F(ImageDecodeTest, FilesAreFoundThroughTheResourceSourcesAndMissingOnesAreEmpty) {
    constexpr int kWidth = 37, kHeight = 19;
    // The working directory belongs to the whole process. It moves to the temporary folder so that
    // bare names are looked up there, and the old one is kept to be restored at the end.
    const fs::path previous = fs::current_path();
    fs::current_path(mFolder.Path());
    ResetResourceState();
    ASSERT_TRUE(WriteWithConvert(mFolder.Path(), RandomBytes(kWidth * kHeight * 4, 11), kWidth, kHeight,
                                 "-alpha off -type truecolor", "BMP3:pic.bmp"));

    ImageData found;
    // The name has no extension, so the lookup itself must arrive at pic.bmp.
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
    // Set beforehand, so that the 0 expected below can only come from the call.
    missing.mHasAlpha = 1;
    // A missing file counts as success: one grey pixel with alpha 0 comes back and nothing is
    // reported.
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
    // The refusal gives a null pointer and a report, and the same buffer can still be allocated
    // afterwards.
    EXPECT_EQ(AllocImagePixels(buffer, 8193, 1, "big"), nullptr);
    EXPECT_EQ(Reported(), std::vector<int32_t>{100010});
    ASSERT_NE(AllocImagePixels(buffer, 3, 2, "small"), nullptr);
    // Two rows of 12 bytes, a spare row of 12 and 4 bytes more make 24 + 12 + 4 = 40.
    EXPECT_EQ(buffer.Size(), 3u * 4 * 2 + 3 * 4 + 4);
}

}  // namespace

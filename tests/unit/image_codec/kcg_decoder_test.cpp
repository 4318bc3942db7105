// The KCG reader: stored and split files (on one thread and on two), the magic check, damaged
// headers and streams, and files written by the kcg tool.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "common/byte_reader.h"
#include "decode_checks.h"
#include "graphics/codec/kcg_format.h"
#include "image_test_files.h"
#include "image_tools.h"
#include "kcg_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The two threads a caller may lend: one of its own beside the calling one.
bool RunOnTwoThreads(void (*work)(void* params, int32_t part), void* params) {
    // The second thread takes part 1 while the calling thread does part 0. The join has to come
    // before the return, because params points at data the caller owns and the thread may still be
    // using it.
    std::thread second(work, params, 1);
    work(params, 0);
    second.join();
    return true;
}

// A caller that has no two threads to give.
bool RunNothing(void (*)(void*, int32_t), void*) { return false; }

// A way of lending threads to the decoder, with the name that failure messages print for it.
struct NamedRunner {
    const char* mName;
    RunTwoAtOnce mRun;
};
// The null entry is what Decode passes by default. RunNothing returns false without calling the
// work, so a decode that passes with it must have done both parts some other way.
const NamedRunner kRunners[] = {{"one thread", nullptr}, {"two threads", RunOnTwoThreads}, {"none lent", RunNothing}};

class KcgDecoderTest : public testing::Test {
public:
    static Bytes Pixels(int32_t width, int32_t height) {
        Bytes p = RandomBytes(static_cast<size_t>(width * height * 4), 21);
        for (size_t i = 0; i < p.size(); i += 4) {
            // The first byte of each pixel stays the same for ten pixels: i is 0 to 36 for pixels
            // 0 to 9, which gives 0, and 40 to 76 for the next ten, which gives 1. The other bytes
            // stay random.
            p[i] = static_cast<uint8_t>(i / 40);  // something zlib can compress
            // Decode normalises transparent pixels, so a pixel with alpha 0 could come back with
            // other colours and the comparison with the source would fail.
            if (p[i + 3] == 0) p[i + 3] = 1;      // no pixel that normalising would change
        }
        return p;
    }

    // Decodes as the engine does, with the transparent pixels normalised.
    static DecodeResult Decode(ImageData& image, const Bytes& file, RunTwoAtOnce runTwo = nullptr) {
        // Cleared first because some tests decode twice into one image; a 1 found afterwards was
        // then set by this decode and not left from the last one.
        image.mHasAlpha = 0;
        DecodeResult result = DecodeKcg(image, file, runTwo);
        // Skipped after a refusal, when the image need not hold a decoded picture.
        if (result.mOk) NormaliseTransparentPixels(image);
        return result;
    }
    static Bytes ImageBytes(const ImageData& image) {
        return Bytes(image.mPixels.Bytes(), image.mPixels.Bytes() + image.ImageBytes());
    }
};

// Both sides are odd and differ from each other, so the picture does not halve evenly into rows
// and a swap of width and height would show.
TEST_F(KcgDecoderTest, StoredAndSplitFilesGiveThePixelsOnOneThreadAndOnTwo) {
    const Bytes pixels = Pixels(33, 17);
    for (KcgStorage storage : {KcgStorage::kStored, KcgStorage::kSplit}) {
        const Bytes file = EncodeKcg(pixels.data(), 33, 17, storage);
        for (const NamedRunner& runner : kRunners) {
            ImageData image;
            const DecodeResult result = Decode(image, file, runner.mRun);
            ASSERT_TRUE(result.mOk) << runner.mName;
            // A clean file must give no note at all, since a note can also accompany a successful
            // decode.
            EXPECT_TRUE(result.mNotes.empty()) << runner.mName;
            EXPECT_EQ(image.mWidth, 33);
            EXPECT_EQ(image.mHeight, 17);
            EXPECT_EQ(image.mHasAlpha, 1);
            EXPECT_EQ(ImageBytes(image), pixels) << runner.mName;
        }
    }
}

TEST_F(KcgDecoderTest, AWrongMagicStillLoadsAfterItsMessage) {
    const Bytes pixels = Pixels(4, 3);
    Bytes file = EncodeKcg(pixels.data(), 4, 3, KcgStorage::kStored);
    file[0] = 'X';
    ImageData image;
    const DecodeResult result = Decode(image, file);
    EXPECT_TRUE(result.mOk);
    // Success and a note go together here, so a caller has to test mOk and not whether mNotes is
    // empty.
    ASSERT_EQ(result.mNotes.size(), 1u);
    EXPECT_EQ(result.mNotes[0].mKind, DecodeNoteKind::kFileCheck);
    EXPECT_EQ(ImageBytes(image), pixels);

    // Before a refusal the message comes first.
    Bytes cut(file.begin(), file.begin() + 40);
    // The cut copy was taken after the first byte was changed, so it has two faults: the wrong
    // magic and a length of 40 bytes, which is too short for the header.
    const DecodeResult refused = Decode(image, cut);
    EXPECT_FALSE(refused.mOk);
    ASSERT_EQ(refused.mNotes.size(), 2u);
    EXPECT_EQ(refused.mNotes[0].mKind, DecodeNoteKind::kFileCheck);
    // The list holds one number although there are two notes: the file check is not counted as a
    // report.
    EXPECT_EQ(ReportNumbers(refused), std::vector<int32_t>{104010});
}

TEST_F(KcgDecoderTest, DamagedFilesAreRefused) {
    const Bytes pixels = Pixels(8, 8);
    const Bytes stored = EncodeKcg(pixels.data(), 8, 8, KcgStorage::kStored);
    const Bytes split = EncodeKcg(pixels.data(), 8, 8, KcgStorage::kSplit);
    // The file is taken by value, so each case damages its own copy and `stored` and `split` stay
    // intact for the cases after it.
    auto with = [](Bytes file, size_t at, uint32_t value) {
        StoreLe32(file.data() + at, value);
        return file;
    };
    uint32_t firstStored = 0;
    // The true stored size of the first stream is needed for the last case, which declares it one
    // byte shorter.
    ReadLe32At(split, kcg::kFirstStoredAt, firstStored);
    struct Case {
        const char* mWhat;
        Bytes mFile;
        DecodeNote mNote;  // the one note of the refusal
    };
    // Both leave mNumber at its default, and the loop below compares that too, so a stream note
    // must not carry a report number.
    constexpr DecodeNote kFirst{DecodeNoteKind::kFirstStream}, kSecond{DecodeNoteKind::kSecondStream};
    Bytes flipped = split;
    // Flips all bits of one byte just behind the header, so the byte is certain to change while
    // the header fields stay valid.
    flipped[kcg::kHeaderBytes + 3] ^= 0xFF;
    // The sizes sit one past what fits. An 8 x 8 picture has 256 bytes, so a first stream of 257
    // is too large. Four of its rows have 128 bytes, so a second stream of 129 is too large for
    // the rest. The height 0xFFFFFFFF is -1 when read as signed, which makes it a side below 1.
    const Case cases[] = {
        {"header cut short", Bytes(stored.begin(), stored.begin() + 40), {DecodeNoteKind::kReport, 104010}},
        {"pixels cut short", Bytes(stored.begin(), stored.end() - 1), {DecodeNoteKind::kReport, 104010}},
        {"too wide", with(stored, kcg::kWidthAt, 8193), {DecodeNoteKind::kReport, 100091}},
        // A side below 1 is a damaged file, not one too large.
        {"negative height", with(stored, kcg::kHeightAt, 0xFFFFFFFFu), {DecodeNoteKind::kReport, 104010}},
        {"no width", with(stored, kcg::kWidthAt, 0), {DecodeNoteKind::kReport, 104010}},
        {"first stream damaged", flipped, kFirst},
        {"first stream past the file", with(split, kcg::kFirstStoredAt, 100000), kFirst},
        {"first stream larger than the image", with(split, kcg::kFirstInflatedAt, 8 * 8 * 4 + 1), kFirst},
        {"second stream past the file", with(split, kcg::kSecondStoredAt, 100000), kSecond},
        {"second stream larger than the rest", with(split, kcg::kSecondInflatedAt, 8 * 4 * 4 + 1), kSecond},
        {"second stream where the first ends", with(split, kcg::kFirstStoredAt, firstStored - 1), kFirst},
    };
    // Each case runs with each runner, because the note must not depend on which thread met the
    // damage or which stream finished first.
    for (const NamedRunner& runner : kRunners) {
        for (const Case& c : cases) {
            ImageData image;
            const DecodeResult result = Decode(image, c.mFile, runner.mRun);
            EXPECT_FALSE(result.mOk) << c.mWhat << ", " << runner.mName;
            ASSERT_EQ(result.mNotes.size(), 1u) << c.mWhat << ", " << runner.mName;
            EXPECT_EQ(result.mNotes[0].mKind, c.mNote.mKind) << c.mWhat << ", " << runner.mName;
            EXPECT_EQ(result.mNotes[0].mNumber, c.mNote.mNumber) << c.mWhat << ", " << runner.mName;
        }
    }
}

TEST_F(KcgDecoderTest, UnknownStorageClearsThePixelsAndShortStreamsLeaveNoStaleBytes) {
    const Bytes pixels = Pixels(4, 4);
    Bytes odd = EncodeKcg(pixels.data(), 4, 4, KcgStorage::kStored);
    // The tool test below finds 0 for stored and 1 for split files, so 7 is neither. Such a file
    // still decodes, but to cleared pixels.
    StoreLe32(odd.data() + kcg::kStorageAt, 7);
    ImageData image;
    ASSERT_TRUE(Decode(image, odd).mOk);
    Bytes neutral;
    // Sixteen pixels for the 4 x 4 picture, each in the form that normalising gives a cleared,
    // fully transparent pixel.
    for (int i = 0; i < 16; ++i) neutral.insert(neutral.end(), {0x80, 0x80, 0x80, 0});
    EXPECT_EQ(ImageBytes(image), neutral) << "cleared, then normalised";

    // Streams that fill only the first rows: the rest of a reused buffer is cleared.
    const Bytes small = EncodeKcg(pixels.data(), 4, 2, KcgStorage::kSplit);
    Bytes declared = small;
    // The streams hold two rows, 4 * 2 * 4 = 32 bytes, while the header now promises four rows, 64
    // bytes.
    StoreLe32(declared.data() + kcg::kHeightAt, 4);
    ImageData reused;
    // Fills the buffer with real pixels first; without this, rows 2 and 3 could be clear by chance
    // and the test would prove nothing.
    ASSERT_TRUE(Decode(reused, EncodeKcg(pixels.data(), 4, 4, KcgStorage::kStored)).mOk);
    ASSERT_TRUE(Decode(reused, declared).mOk);
    const Bytes out = ImageBytes(reused);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 32), Bytes(pixels.begin(), pixels.begin() + 32));
    EXPECT_EQ(Bytes(out.begin() + 32, out.end()), Bytes(neutral.begin() + 32, neutral.end()));
}

TEST_F(KcgDecoderTest, TheToolWritesFilesTheEngineReadsAsThePng) {
    TempFolder folder;
    Bytes rgba = RandomBytes(29 * 13 * 4, 4);
    // Turns low alpha values into 0, so the picture has fully transparent pixels and the
    // comparison also covers how they are normalised.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = rgba[i] < 30 ? 0 : rgba[i];
    // The excluded chunks describe colour and background; without them the PNG carries no gamma or
    // colour profile data beside its pixels.
    ASSERT_TRUE(WriteWithConvert(folder.Path(), rgba, 29, 13, "-define png:exclude-chunks=gAMA,cHRM,sRGB,bKGD", "PNG32:in.png"));
    ImageData png;
    ASSERT_TRUE(DecodeAsTheEngine(DecodePng, png, ReadWholeFile(folder / "in.png")).mOk);
    // The empty option runs the tool with its default, which the check below expects to be split
    // storage.
    for (const char* option : {"--store", "--split", ""}) {
        const std::string out = (folder / "out.kcg").string();
        const std::string command =
            std::string(KCG_TOOL) + " encode '" + (folder / "in.png").string() + "' '" + out + "' " + option;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const Bytes file = ReadWholeFile(out);
        // Starts at a value that is neither 0 nor 1, so a failed read cannot pass for a storage
        // kind.
        uint32_t storage = 9;
        ReadLe32At(file, kcg::kStorageAt, storage);
        EXPECT_EQ(storage, std::string(option) == "--store" ? 0u : 1u) << option;
        ImageData kcg;
        ASSERT_TRUE(Decode(kcg, file).mOk) << option;
        EXPECT_EQ(ImageBytes(kcg), ImageBytes(png)) << option;
    }
    // A missing input and a missing argument must both end in a failing exit status; the tool's
    // messages are dropped to keep the test log short.
    EXPECT_NE(std::system((std::string(KCG_TOOL) + " encode '" + (folder / "missing.png").string() + "' x.kcg 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((std::string(KCG_TOOL) + " encode only-one 2>/dev/null").c_str()), 0);
}

}  // namespace

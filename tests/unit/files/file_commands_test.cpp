// CSV_READ, FILE_QUERY and FILE_OPERATION run by small games in a temporary game folder:
// fields into arrays and counts, the questions about folders, files, images and sounds,
// preloads into the memory-file groups, layers saved as image files, folders, copies,
// deletions and program starts.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "files/media_preload.h"
#include "files_fixture.h"
#include "graphics/codec/image_decoders.h"
#include "resource/file_sources.h"
#include "resource/media_lookup.h"
#include "resource/state.h"

namespace {

// The empty report list, typed so that EXPECT_EQ can compare it with what Game returns.
std::vector<int32_t> NoReports() { return {}; }

// The colour encodes the position, so a flipped or shifted picture is noticed: pixel (1, 2) has
// blue 10, green 40, red 200 and alpha 128.
uint32_t Tile(int32_t x, int32_t y) { return Bgra(static_cast<uint8_t>(10 * x), static_cast<uint8_t>(20 * y), 200, 128); }

class FileCommandsTest : public FilesFixture {
protected:
    // A game with a 5 x 3 layer "pic.1" loaded from a 32-bit image (alpha 128) and `body`.
    std::vector<int32_t> WithLayer(const std::string& body, bool withAlpha = true) {
        // The layer is set before the body runs, so the body can name it as "pic" with
        // LAYER_INDEX=1 or as "pic.1".
        return Game("LAYER_SET PATH=\"pic\", INDEX=1, FILE=\"tile.bmp\"\n" + body,
                    [&] { AddImage("tile.bmp", 5, 3, Tile, withAlpha); });
    }
};

TEST_F(FileCommandsTest, CsvReadStoresFieldsAndCounts) {
    // The commands below spell the path in other cases than the disk does, so the lookup must
    // ignore case.
    Put("Sub/Data.CSV", "a,b,c\r\nabc\r\n\r\n \"x, y\",  z \r\n");
    const std::string declarations = "var str s[8]\nvar str few[2]\nvar int n";
    ASSERT_EQ(Game("CSV_READ FILE=\"SUB/data.csv\", READ=1, TARGET=s\n"
                   "CSV_READ FILE=\"sub/data.csv\", READ=1, TARGET=few\n"
                   "CSV_READ FILE=\"sub/data.csv\", COUNT=1, TARGET=n",
                   {}, declarations),
              NoReports());
    // Line by line: "a,b,c" gives three fields, "abc" has no comma and gives none, and the empty
    // line gives one empty field. The quoted line gives two: its comma inside quotes does not
    // split, the quotes stay, leading blanks go and the trailing blank of "z " stays. The eighth
    // entry is an element no field reached.
    const std::vector<std::string> expected{"a", "b", "c", "", "\"x, y\"", "z ", "", ""};
    // Variables are numbered from 1000 in the order of their declaration: s is 1000, few is 1001
    // and n is 1002.
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(Text(1000, static_cast<int64_t>(i)), expected[i]) << i;
    EXPECT_EQ(Text(1001, 0), "a");
    EXPECT_EQ(Text(1001, 1), "b") << "the fields past the array's end are left out";
    // The sum is 3 + 0 + 1 + 2 + 1, the last for the empty line after the final line break. It
    // counts the fields of the file, whatever the size of an array.
    EXPECT_EQ(Int(1002), 7);
}

TEST_F(FileCommandsTest, CsvReadRefusals) {
    Put("one.csv", "a,b\r\n");
    Put("empty.csv", "");
    Put("nofield.csv", "abc");
    struct Case {
        const char* mBody;
        std::vector<int32_t> mReports;
    };
    // A missing file reports 104060 and a target of the wrong kind 101140. The wrong kind is
    // reported only when a field is really stored, which is why "nofield.csv" passes with a number
    // target. The case that counts into r has to stay last, since r is checked after the loop.
    const Case cases[] = {
        {"CSV_READ FILE=\"missing.csv\", READ=1, TARGET=s", {104060}},
        {"CSV_READ FILE=\"one.csv\", READ=1, TARGET=n", {101140}},
        {"CSV_READ FILE=\"one.csv\", COUNT=1, TARGET=s", {101140}},
        {"CSV_READ FILE=\"empty.csv\", READ=1, TARGET=n", {101140}},  // one empty line, one field
        {"CSV_READ FILE=\"nofield.csv\", READ=1, TARGET=n", {}},       // no field, no write
        {"CSV_READ FILE=\"empty.csv\", COUNT=1, TARGET=r", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Game(c.mBody, {}, "var str s[2]\nvar int n\nvar real r"), c.mReports) << c.mBody;
    EXPECT_EQ(Real(1002), 1.0) << "an empty file counts 1";
}

TEST_F(FileCommandsTest, FileQueryAnswers) {
    Put("Pics/Face.PNG", "png");
    Put("se.wav", "wav");
    Put("notes.txt", "12345");
    const std::string absolute = GameFolder() + "/notes.txt";
    struct Case {
        std::string mQuery;
        int64_t mAnswer;
    };
    // FOLDER accepts only folders and FILE only files, while IMAGE and SOUND also find a name
    // without its extension, provided the file is of their kind. A size asked of a folder, a
    // missing file or a non-image is 0 and not a report.
    const Case cases[] = {
        {"FOLDER=\"pics\", EXISTS=1", 1},
        {"FOLDER=\"pics/\", EXISTS=1", 1},
        {"FOLDER=\"pics/face.png\", EXISTS=1", 0},
        {"FOLDER=\"nothing\", EXISTS=1", 0},
        {"FILE=\"pics/face.png\", EXISTS=1", 1},
        {"FILE=\"pics\", EXISTS=1", 0},
        {"FILE=\"" + absolute + "\", EXISTS=1", 1},
        {"IMAGE=\"pics/face\", EXISTS=1", 1},
        {"IMAGE=\"pics/face.png\", EXISTS=1", 1},
        {"IMAGE=\"se\", EXISTS=1", 0},
        {"SOUND=\"se\", EXISTS=1", 1},
        {"SOUND=\"pics/face\", EXISTS=1", 0},
        {"FILE=\"notes.txt\", SIZE=1", 5},
        {"FILE=\"pics\", SIZE=1", 0},
        {"FILE=\"missing\", SIZE=1", 0},
        {"IMAGE=\"notes.txt\", SIZE=1", 0},
        {"FOLDER=\"pics\", FILE=\"notes.txt\", SIZE=1", 5},  // the last name given
        {"FILE=\"notes.txt\", SIZE=1, EXISTS=1", 1},          // the first query given
        {"FILE=\"pics/face.png\", PROGRAM=1", 0},             // a number target gets 0
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that an answer of 0 was written by the command and is not just
        // the variable's initial value.
        ASSERT_EQ(Game("LET n = -1\nFILE_QUERY " + c.mQuery + ", TARGET=n", {}, "var int n"), NoReports()) << c.mQuery;
        EXPECT_EQ(Int(1000), c.mAnswer) << c.mQuery;
    }
}

TEST_F(FileCommandsTest, FileQueryTargetKinds) {
    Put("notes.txt", "12345");
    // The text starts as "x", so reading it back empty shows that the query cleared it. The
    // existence answer goes into a real variable as 1.0.
    ASSERT_EQ(Game("FILE_QUERY FILE=\"notes.txt\", EXISTS=1, TARGET=r\n"
                   "LET s = \"x\"\n"
                   "FILE_QUERY FOLDER=\".\", PROGRAM=1, TARGET=s",
                   {}, "var real r\nvar str s"),
              NoReports());
    EXPECT_EQ(Real(1000), 1.0);
    EXPECT_EQ(Text(1001), "") << "a folder has no program";
    // A size is a number, so a text target is refused.
    EXPECT_EQ(Game("FILE_QUERY FILE=\"notes.txt\", SIZE=1, TARGET=s", {}, "var str s"), std::vector<int32_t>{101140});
}

TEST_F(FileCommandsTest, PreloadKeepsTheNewest512OfAGroup) {
    // The loaded program only ends; the test calls PreloadMedia itself.
    ASSERT_TRUE(LoadBody("", "END_PROGRAM"));
    // Each file holds its own number, so the stored bytes later tell which reading they came from.
    for (int i = 1; i <= 513; ++i) Put("i" + std::to_string(i) + ".png", std::to_string(i));
    for (int i = 1; i <= 513; ++i) ASSERT_EQ(PreloadMedia("i" + std::to_string(i), kMediaImage, 2), 0);
    // A reference, so the checks below see the group as it is after each later preload.
    const std::vector<MemoryFile>& group = g_MemoryFileGroups[2].mEntries;
    // 513 different names went in, one more than the group holds, so exactly one entry had to go.
    ASSERT_EQ(group.size(), 512u);
    EXPECT_EQ(group.front().mName, "i2.png") << "the oldest went";
    EXPECT_EQ(group.back().mName, "i513.png");
    EXPECT_EQ(group.back().mType, 2);
    EXPECT_TRUE(g_MemoryFileGroups[1].mEntries.empty());

    // A name the group holds moves to the end and is not read again.
    Put("i2.png", "changed");
    ASSERT_EQ(PreloadMedia("i2", kMediaImage, 2), 0);
    EXPECT_EQ(group.size(), 512u);
    EXPECT_EQ(group.back().mName, "i2.png");
    // The disk now says "changed", but the entry still has the "2" of the first reading.
    EXPECT_EQ(std::string(group.back().mData.begin(), group.back().mData.end()), "2");
    // A name that finds no file also returns 0 and leaves the group as it was.
    EXPECT_EQ(PreloadMedia("absent", kMediaSound, 2), 0);
    EXPECT_EQ(group.size(), 512u);
}

TEST_F(FileCommandsTest, PreloadCommandFeedsLaterLookups) {
    Put("bgm.ogg", "ogg bytes");
    ASSERT_EQ(Game("FILE_OPERATION PATH=\"BGM\", PRELOAD_SOUND=4\nFILE_OPERATION PATH=\"bgm\", PRELOAD_IMAGE=0"),
              NoReports());
    // With the file gone from disk, only the preloaded copy can answer the lookup.
    std::filesystem::remove(GameFolder() + "/bgm.ogg");
    FileRef ref;
    EXPECT_EQ(LocateFile(ref, "bgm.ogg", false), kFileKindMemory);
    // The command counts groups from 1 and the array from 0, so PRELOAD_SOUND=4 fills group 3.
    EXPECT_EQ(ref.mGroup, 3);
    EXPECT_EQ(ref.mType, 6);
    // PRELOAD_IMAGE=0 must not have put the file into one of the lower groups.
    for (size_t g = 0; g < 3; ++g)
        for (const MemoryFile& f : g_MemoryFileGroups[g].mEntries) EXPECT_NE(f.mName, "bgm.ogg") << g;
}

TEST_F(FileCommandsTest, LayerSavedAsBmp) {
    // The path has no extension and a capital letter; the file is expected on disk as "shot.bmp".
    ASSERT_EQ(WithLayer("FILE_OPERATION PATH=\"Shot\", LAYER=\"pic\", LAYER_INDEX=1, BMP=1"), NoReports());
    const std::string file = Get("shot.bmp");
    // The headers take 14 + 40 = 54 bytes. A row of 5 pixels has 15 bytes and is padded to a
    // multiple of 4, so the file has 54 + 3 x 16 = 102.
    ASSERT_EQ(file.size(), 54u + 16u * 3u) << "rows of 15 bytes padded to 16";
    // Each char goes through uint8_t first, because a signed char of 128 or more would otherwise
    // spread its sign over the upper bytes.
    auto le32 = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(file[at])) | static_cast<uint32_t>(static_cast<uint8_t>(file[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(file[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(file[at + 3])) << 24;
    };
    EXPECT_EQ(file.substr(0, 2), "BM");
    EXPECT_EQ(le32(2), 102u);
    EXPECT_EQ(le32(10), 54u);
    EXPECT_EQ(le32(14), 40u);
    EXPECT_EQ(le32(18), 5u);
    // A positive height means that the rows are stored from the bottom up, which the pixel checks
    // below rely on.
    EXPECT_EQ(le32(22), 3u);
    // Two 16-bit fields read at once: 1 plane in the low half and 24 bits per pixel in the high
    // half.
    EXPECT_EQ(le32(26), 1u | 24u << 16);
    for (size_t at = 30; at < 54; at += 4) EXPECT_EQ(le32(at), 0u) << at;
    // The first row stored is the bottom one (y = 2), blue, green, red per pixel.
    EXPECT_EQ(static_cast<uint8_t>(file[54 + 3]), 10);
    // Byte 54 + 3 starts the second pixel, x = 1 in row y = 2, so green is 20 x 2 = 40. Alpha is
    // not stored.
    EXPECT_EQ(static_cast<uint8_t>(file[54 + 4]), 40);
    EXPECT_EQ(static_cast<uint8_t>(file[54 + 5]), 200);
    EXPECT_EQ(file[54 + 15], 0) << "padding";
}

TEST_F(FileCommandsTest, LayerSavedAsPngReadsBack) {
    struct Case {
        const char* mArgs;
        bool mWithAlpha;
        uint8_t mAlpha;
    };
    const Case cases[] = {
        {"", true, 128},                            // PNG when no format is chosen
        {", BMP=1, PNG=1, QUALITY=99", true, 128},  // PNG wins over BMP; the level is limited
        {", BMP=0, QUALITY=-4", true, 128},
        {", PNG=1", false, 255},                    // a layer without alpha is saved opaque
    };
    for (const Case& c : cases) {
        // Without this, a case that wrote nothing would pass on the file of the case before it.
        std::filesystem::remove(GameFolder() + "/out.png");
        ASSERT_EQ(WithLayer(std::string("FILE_OPERATION PATH=\"out.png\", LAYER=\"pic.1\"") + c.mArgs, c.mWithAlpha),
                  NoReports())
            << c.mArgs;
        const std::string file = Get("out.png");
        EXPECT_NE(file.find("gAMA"), std::string::npos) << c.mArgs;
        ImageData image;
        ASSERT_TRUE(DecodePng(image, std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size())).mOk)
            << c.mArgs;
        ASSERT_EQ(image.mWidth, 5);
        ASSERT_EQ(image.mHeight, 3);
        for (int32_t y = 0; y < 3; ++y)
            for (int32_t x = 0; x < 5; ++x) {
                // The colour must come back unchanged even where alpha is 128, so it may not be
                // multiplied by alpha on the way. Only the top byte depends on the case.
                uint32_t expected = (Tile(x, y) & 0xFFFFFF) | static_cast<uint32_t>(c.mAlpha) << 24;
                uint32_t got = 0;
                std::memcpy(&got, image.Row(y) + x * 4, 4);
                EXPECT_EQ(got, expected) << c.mArgs << " at " << x << "," << y;
            }
    }
}

// The first quantisation value of the file's first table.
int FirstQuantValue(const std::string& file) {
    // FF DB starts a quantisation table segment. Two length bytes and one byte for precision and
    // table number follow, so the first value is at offset 5. The result is -1 when there is no
    // such segment.
    size_t at = file.find("\xFF\xDB");
    return at == std::string::npos || at + 5 >= file.size() ? -1 : static_cast<uint8_t>(file[at + 5]);
}

TEST_F(FileCommandsTest, LayerSavedAsJpegWithItsQualityLimited) {
    struct Case {
        const char* mQuality;
        int mFirstQuant;
    };
    // Qualities 0 and 150 must give the same value as 1 and 100, the ends of the range. With the
    // usual scaling of the standard table's first value 16, quality 1 gives 16 x 50 = 800, capped
    // at 255, and quality 100 gives the minimum 1. The last case sets no quality and shows that
    // JPEG wins over PNG.
    const Case cases[] = {{"QUALITY=0", 255}, {"QUALITY=1", 255}, {"QUALITY=150", 1}, {"QUALITY=100", 1}, {"PNG=1", 3}};
    for (const Case& c : cases) {
        ASSERT_EQ(WithLayer(std::string("FILE_OPERATION PATH=\"q\", LAYER=\"pic\", LAYER_INDEX=1, JPEG=1, ") + c.mQuality),
                  NoReports());
        const std::string file = Get("q.jpg");
        ASSERT_GT(file.size(), 4u) << c.mQuality;
        EXPECT_EQ(file.substr(0, 2), "\xFF\xD8");
        EXPECT_EQ(FirstQuantValue(file), c.mFirstQuant) << c.mQuality;
        ImageData image;
        ASSERT_TRUE(DecodeJpeg(image, std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size())).mOk);
        EXPECT_EQ(image.mWidth, 5);
        EXPECT_EQ(image.mHeight, 3);
    }
}

TEST_F(FileCommandsTest, LayerSaveFailures) {
    // An unknown layer is a report to the game, and its text names the window and the layer.
    EXPECT_EQ(WithLayer("FILE_OPERATION PATH=\"x\", LAYER=\"ghost\", BMP=1"), std::vector<int32_t>{101250});
    EXPECT_NE(FirstReportText().find("W0/ghost"), std::string::npos) << FirstReportText();
    // A file that cannot be created only prints a message: the game gets no report, and the
    // missing folder is not made.
    EXPECT_EQ(WithLayer("FILE_OPERATION PATH=\"nowhere/x\", LAYER=\"pic\", LAYER_INDEX=1, BMP=1"), NoReports());
    EXPECT_NE(Output().find("File Create Error."), std::string::npos) << Output();
    EXPECT_FALSE(Exists("nowhere"));
}

TEST_F(FileCommandsTest, FoldersCopiesAndDeletions) {
    Put("notes.txt", "first");
    Put("Made/copy.txt", "old copy");
    // The folder exists as "Made", so "made" in these commands must resolve to it and only the
    // missing levels are created. The last copy has no source file and still gives no report.
    ASSERT_EQ(Game("FILE_OPERATION FOLDER=\"made/deeper/last\", MAKE_FOLDER=1\n"
                   "FILE_OPERATION PATH=\"notes.txt\", DEST=\"made/copy.txt\", COPY=1\n"
                   "FILE_OPERATION PATH=\"notes.txt\", DEST=\"made/deeper/last/n.txt\", COPY=1\n"
                   "FILE_OPERATION PATH=\"missing.txt\", DEST=\"made/deeper/kept.txt\", COPY=1"),
              NoReports());
    EXPECT_TRUE(std::filesystem::is_directory(GameFolder() + "/Made/deeper/last")) << "the existing folder's case is kept";
    // Exists compares names exactly as the disk does, so this would find a second folder made in
    // lower case.
    EXPECT_FALSE(Exists("made"));
    EXPECT_EQ(Get("Made/copy.txt"), "first") << "a copy overwrites";
    EXPECT_EQ(Get("Made/deeper/last/n.txt"), "first");
    EXPECT_FALSE(Exists("Made/deeper/kept.txt"));
    // The one item allowed is the folder "last".
    size_t items = 0;
    for ([[maybe_unused]] const auto& item : std::filesystem::directory_iterator(GameFolder() + "/Made/deeper")) ++items;
    EXPECT_EQ(items, 1u) << "a failed copy leaves no temporary file";

    // The order goes from the inside out, because a folder is deleted only once it is empty: the
    // file, then "last", then "deeper". "Made" still holds copy.txt, so its deletion does nothing
    // and is not reported.
    ASSERT_EQ(Game("FILE_OPERATION PATH=\"made/deeper/last/n.txt\", DELETE=1\n"
                   "FILE_OPERATION FOLDER=\"made/deeper/last\", DELETE=1\n"
                   "FILE_OPERATION FOLDER=\"made/deeper/\", DELETE=1\n"
                   "FILE_OPERATION FOLDER=\"made\", DELETE=1"),
              NoReports());
    EXPECT_FALSE(Exists("Made/deeper"));
    EXPECT_TRUE(Exists("Made/copy.txt")) << "a folder that is not empty stays";
}

TEST_F(FileCommandsTest, ProgramStartedWithItsParametersAndWaitedFor) {
    // The pause makes waiting visible: a command that returned at once would find no args.txt.
    // Each argument is printed on its own line, into the working folder, which the fixture sets to
    // the game folder.
    Put("tool.sh", "#!/bin/sh\nsleep 0.2\nprintf '%s\\n' \"$@\" > args.txt\n");
    chmod((GameFolder() + "/tool.sh").c_str(), 0755);
    // Quotes keep "two three" together and are removed, and the two blanks before "four" do not
    // make an empty argument.
    ASSERT_EQ(Game("FILE_OPERATION PATH=\"Tool.sh\", PARAMETERS=\"one \\\"two three\\\"  four\", RUN_WAIT=1\n"
                   "FILE_QUERY FILE=\"args.txt\", EXISTS=1, TARGET=n\n"
                   "FILE_OPERATION PATH=\"/bin/true\", RUN_WAIT=1",
                   {}, "var int n"),
              NoReports());
    EXPECT_EQ(Int(1000), 1) << "the command waited for the program";
    EXPECT_EQ(Get("args.txt"), "one\ntwo three\nfour\n");

    // Started without waiting (id 6 wins over id 7): the program writes its file later.
    std::filesystem::remove(GameFolder() + "/args.txt");
    // The script sleeps 0.2 seconds before writing, so the query straight after the start must
    // still answer 0.
    ASSERT_EQ(Game("FILE_OPERATION PATH=\"tool.sh\", PARAMETERS=\"later\", RUN=1, RUN_WAIT=1\n"
                   "FILE_QUERY FILE=\"args.txt\", EXISTS=1, TARGET=n",
                   {}, "var int n"),
              NoReports());
    EXPECT_EQ(Int(1000), 0) << "the command did not wait";
    // The shell creates the file before printf fills it, so the loop waits for content and not for
    // existence, for about 5 seconds at most.
    for (int i = 0; i < 500 && Get("args.txt").empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Get("args.txt"), "later\n");
}

}  // namespace

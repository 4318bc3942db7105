/*
 * Checks how one file name is looked up across memory groups, delivered files, registered pack
 * archives and loose files in the test's folder. The tests fill these sources through the
 * fixture's writers and the engine's own Append and Add calls, then ask by LocateFile,
 * ReadThroughSources or ReadDataFile. Entries of an archive can be found only once
 * RegisterPackArchives has run, so writing it comes first, registering second, lookup last. The
 * sources and the error reports are global state that the fixture resets for each test.
 */
#include "resource/file_sources.h"

#include <filesystem>

#include "common/cp932.h"
#include "core/error_report.h"
#include "core/state.h"
#include "resource/data_file.h"
#include "resource/delivered_files.h"
#include "resource/file_type.h"
#include "resource/memory_files.h"
#include "resource/pack_registry.h"
#include "resource/state.h"
#include "resource_fixture.h"

namespace {

using FileSourcesTest = ResourceTest;

// One name in every source; each step removes the source that answered, so the next one in
// the lookup order shows.
TEST_F(FileSourcesTest, BothLookupOrdersWithTheNameInSeveralSources) {
    const std::string name = "ksbin\\kst00001.kbn";
    for (bool packaged : {false, true}) {
        // Both passes write the same names and fill the same global lists, so the second must
        // start over instead of adding to the first.
        Restart();
        WriteArchive("data.kpf", {{name, Bytes("pack")}});
        WriteFile("ksbin/kst00001.kbn", Bytes("loose"));
        ASSERT_EQ(RegisterPackArchives(), 0);
        // This flag only swaps the last two sources: false asks loose files before the pack, true
        // asks the pack first. Memory and delivered files come before both either way.
        g_AppendedData = packaged;
        AppendMemoryFile(2, name, 0, Bytes("memory"));
        AddDeliveredFile(name, Bytes("delivered"));

        int result = 0;
        EXPECT_EQ(ReadThroughSources(name, result), Bytes("memory"));
        g_MemoryFileGroups[2].mEntries.clear();
        EXPECT_EQ(ReadThroughSources(name, result), Bytes("delivered"));
        g_DeliveredFiles.clear();
        EXPECT_EQ(ReadThroughSources(name, result), Bytes(packaged ? "pack" : "loose")) << packaged;
        if (packaged) {
            // Emptying the hash table is enough to hide the pack: the archive itself stays
            // registered and on disk.
            g_PackEntryHash.clear();
            EXPECT_EQ(ReadThroughSources(name, result), Bytes("loose"));
        } else {
            // Here the loose file answered, so it is deleted on disk, and the next lookup has to
            // notice that without any reset.
            std::filesystem::remove(mFolder / "ksbin/kst00001.kbn");
            EXPECT_EQ(ReadThroughSources(name, result), Bytes("pack"));
        }
        EXPECT_TRUE(ReportedNumbers().empty());
    }
}

TEST_F(FileSourcesTest, LookupRecordsWhereTheFileIs) {
    WriteArchive("data.kpf", {{"a.png", Bytes("1")}, {"se\\b.ogg", Bytes("22")}});
    ASSERT_EQ(RegisterPackArchives(), 0);
    AppendMemoryFile(0, "x.gif", kFileTypeGif, Bytes("m"));
    AppendMemoryFile(3, "y.bmp", kFileTypeBmp, Bytes("m"));
    AddDeliveredFile("d1", Bytes("d"));
    AddDeliveredFile("KsBin\\D2", Bytes("d"));
    WriteFile("z.JPG", Bytes("l"));

    FileRef ref;
    EXPECT_EQ(LocateFile(ref, "se\\b.ogg", false), kFileKindPack);
    EXPECT_EQ(ref.mType, kFileTypeOgg);
    EXPECT_EQ(ref.mPack, 0);
    // Asked in upper case, stored in lower case. The slot counts within its own group, so x.gif in
    // group 0 does not shift it from 0.
    EXPECT_EQ(LocateFile(ref, "Y.BMP", false), kFileKindMemory);
    EXPECT_EQ(ref.mGroup, 3);
    EXPECT_EQ(ref.mSlot, 0);
    EXPECT_EQ(ref.mType, kFileTypeBmp);
    EXPECT_EQ(LocateFile(ref, "ksbin\\d2", false), kFileKindDelivered);
    EXPECT_EQ(ref.mRecord, 1);
    EXPECT_EQ(LocateFile(ref, "z.jpg", true), kFileKindLoose);
    EXPECT_EQ(ref.mType, kFileTypeJpg);
    // The third argument decides whether a loose file gets a type from its ending: kFileTypeJpg
    // with true, 0 with false. The pack entry above has its type even with false. As `ref` is
    // reused, the 0 also shows that the earlier type is overwritten.
    EXPECT_EQ(LocateFile(ref, "z.jpg", false), kFileKindLoose);
    EXPECT_EQ(ref.mType, 0);
    EXPECT_EQ(LocateFile(ref, "nothing", true), kFileKindNone);
}

TEST_F(FileSourcesTest, LooseFilesAreFoundWithoutRegardToCase) {
    WriteFile("KsBin/Data.KBN", Bytes("a"));
    WriteFile("bg/日本語/絵.png", Bytes("utf8"));
    // The name on disk is in raw CP932 bytes here, unlike the UTF-8 names around it; lookups ask
    // in CP932 and must reach both.
    WriteFile(Utf8ToCp932("raw/生.txt"), Bytes("sjis"));
    WriteFile("dir.png/inside", Bytes("x"));
    WriteFile("表/x.txt", Bytes("trail byte 5c"));
    int result = 0;
    EXPECT_EQ(ReadThroughSources("ksbin\\data.kbn", result), Bytes("a"));
    EXPECT_EQ(ReadThroughSources(Utf8ToCp932("BG\\日本語\\絵.PNG"), result), Bytes("utf8"));
    EXPECT_EQ(ReadThroughSources(Utf8ToCp932("raw\\生.txt"), result), Bytes("sjis"));
    // The second byte of this character in CP932 is 0x5C, the backslash, so splitting the path
    // byte by byte would cut it in two.
    EXPECT_EQ(ReadThroughSources(Utf8ToCp932("表\\x.txt"), result), Bytes("trail byte 5c"));
    EXPECT_EQ(ReadThroughSources("bg\\..\\ksbin\\.\\data.kbn", result), Bytes("a"));
    FileRef ref;
    EXPECT_EQ(LocateFile(ref, "dir.png", true), 0) << "a directory is never a file";
    EXPECT_EQ(LocateFile(ref, "ksbin", true), 0);
    EXPECT_EQ(LocateFile(ref, "ksbin\\data.kbn\\more", true), 0);
    EXPECT_EQ(LocateFile(ref, "", true), 0);
}

TEST_F(FileSourcesTest, ALooseFileAddedAfterAMissIsFound) {
    WriteFile("bg/a.png", Bytes("a"));
    FileRef ref;
    EXPECT_EQ(LocateFile(ref, "bg\\a.png", false), kFileKindLoose);
    EXPECT_EQ(LocateFile(ref, "bg\\b.png", false), 0);
    // The folder has been searched by now, so whatever a lookup remembers of it must give way to
    // the new B.png, and below to the removal of a.png.
    WriteFile("bg/B.png", Bytes("b"));
    EXPECT_EQ(LocateFile(ref, "bg\\b.png", false), kFileKindLoose);
    std::filesystem::remove(mFolder / "bg/a.png");
    EXPECT_EQ(LocateFile(ref, "bg\\a.png", false), 0);
}

TEST_F(FileSourcesTest, MissingCompiledDataIsReportedWithItsName) {
    std::vector<uint8_t> out;
    EXPECT_EQ(ReadDataFile("ksbin\\kse.kbn", out), -1);
    ASSERT_EQ(ReportedNumbers(), std::vector<int32_t>{104060});
    EXPECT_EQ(LastReportText(), "[ksbin\\kse.kbn]ファイルが\n存在しません。");
    EXPECT_TRUE(g_QuitRequested);

    WriteArchive("data.kpf", {{"ksbin\\kse.kbn", Bytes("table")}});
    ASSERT_EQ(RegisterPackArchives(), 0);
    EXPECT_EQ(ReadDataFile("ksbin\\kse.kbn", out), 0);
    EXPECT_EQ(out, Bytes("table"));
}

TEST_F(FileSourcesTest, FailedLookupsMapToTheirReports) {
    // Result 0 means not found and gives the same number as missing compiled data; 901040 is also
    // what registration reports for a damaged archive.
    const std::pair<int, int32_t> cases[] = {{0, 104060}, {-1, 104010}, {-2, 901040}};
    for (auto [result, number] : cases) {
        ResetErrorReportState();
        ReportLocateFailure(result, "a.bmp");
        EXPECT_EQ(ReportedNumbers(), std::vector<int32_t>{number});
        EXPECT_NE(LastReportText().find("a.bmp"), std::string::npos);
    }
    ResetErrorReportState();
    // A result without a report of its own stays silent.
    ReportLocateFailure(-3, "a.bmp");
    EXPECT_TRUE(ReportedNumbers().empty());
}

TEST_F(FileSourcesTest, TypeCodesComeFromTheEnding) {
    // The part after the last dot decides, in any case: a.png.txt gives 0 although it contains
    // .png, and a name without a dot gives 0 too.
    const std::pair<const char*, uint8_t> cases[] = {
        {"a.bmp", 1}, {"a.PNG", 2}, {"a.jpg", 3}, {"a.gif", 4}, {"a.wav", 5}, {"a.Ogg", 6}, {"a.psd", 7},
        {"a.kcg", 8}, {"a.psb", 9}, {"a.jpeg", 0}, {"png", 0}, {"", 0}, {"a.png.txt", 0},
    };
    for (auto [name, type] : cases) EXPECT_EQ(FileTypeOf(name), type) << name;
}

TEST_F(FileSourcesTest, AFullMemoryGroupDropsItsOldestEntry) {
    // A group holds 512 entries, so the 513th pushes out f0 and leaves 512 x 2 = 1024 bytes. The
    // rest move down one slot, f1 from 1 to 0, so a slot number kept from before an append can be
    // out of date.
    for (int i = 0; i < 513; ++i) AppendMemoryFile(1, "f" + std::to_string(i), 0, Bytes("xy"));
    EXPECT_EQ(g_MemoryFileGroups[1].mEntries.size(), 512u);
    EXPECT_EQ(g_MemoryFileGroups[1].mTotalSize, 1024u);
    EXPECT_EQ(FindMemoryFileSlot(1, "f0"), -1);
    EXPECT_EQ(FindMemoryFileSlot(1, "F1"), 0);
    // Moving f1 to the end puts it in slot 511 and shifts f2 into slot 0.
    MoveMemoryFileToEnd(1, 0);
    EXPECT_EQ(FindMemoryFileSlot(1, "f1"), 511);
    EXPECT_EQ(FindMemoryFileSlot(1, "f2"), 0);
}

}  // namespace

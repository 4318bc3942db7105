/*
 * Checks how RegisterPackArchives collects the archives of the game folder and its pac folder,
 * merges their entries into one hash table and stops on conflicts, limits and damage. The tests
 * write archives, register them, then look names up with FindPackEntry or through all sources. A
 * stop returns -1 and leaves a report whose number and text are compared. Registration adds to
 * global state, so a test that registers twice resets that state in between.
 */
#include "resource/pack_registry.h"

#include "common/format_keys.h"
#include "common/murmur_hash2.h"
#include "core/error_report.h"
#include "core/state.h"
#include "resource/file_sources.h"
#include "resource/state.h"
#include "resource_fixture.h"

namespace {

using PackRegistryTest = ResourceTest;

TEST_F(PackRegistryTest, UpdateArchivesReplaceEntriesOfTheOthers) {
    struct Case {
        std::vector<std::string> mArchives;  // each holds "bg\a.png" with its own name as content
        std::string mWinner;
    };
    // The highest update number wins, whatever the order of writing and whether the archive lies
    // in the game folder or in pac.
    const Case cases[] = {
        {{"data.kpf", "update2.kpf"}, "update2.kpf"},
        {{"update1.kpf", "update2.kpf"}, "update2.kpf"},
        {{"update2.kpf", "update1.kpf", "data.kpf"}, "update2.kpf"},
        {{"pac/update3.kpf", "data.kpf"}, "pac/update3.kpf"},
    };
    for (const Case& c : cases) {
        Restart();
        for (const std::string& archive : c.mArchives)
            WriteArchive(archive, {{"bg\\a.png", Bytes(archive)}, {"only\\" + archive.substr(archive.find('/') + 1), Bytes("x")}});
        ASSERT_EQ(RegisterPackArchives(), 0) << c.mWinner;
        int result = 0;
        EXPECT_EQ(ReadThroughSources("bg\\a.png", result), Bytes(c.mWinner)) << c.mWinner;
        EXPECT_TRUE(ReportedNumbers().empty());
    }
}

// Neither archive is an update, so there is no rule for which entry wins, and registration stops
// instead of choosing.
TEST_F(PackRegistryTest, TheSameEntryInTwoOrdinaryArchivesStops) {
    WriteArchive("a.kpf", {{"ksbin\\kst.kbn", Bytes("1")}});
    WriteArchive("pac/b.kpf", {{"other", Bytes("3")}, {"ksbin\\kst.kbn", Bytes("2")}});
    EXPECT_EQ(RegisterPackArchives(), -1);
    EXPECT_EQ(ReportedNumbers(), std::vector<int32_t>{104150});
    EXPECT_NE(LastReportText().find("[ksbin\\kst.kbn]"), std::string::npos) << LastReportText();
    EXPECT_TRUE(g_QuitRequested);
}

TEST_F(PackRegistryTest, AnEmptyNameHashesToZeroAndAnUpdateStillHidesIt) {
    // Zero is thus a hash a real entry can have and cannot serve as a mark for a free or replaced
    // place in the table.
    EXPECT_EQ(MurmurHash2(""), 0u);
    WriteArchive("data.kpf", {{"", Bytes("old")}});
    WriteArchive("update1.kpf", {{"", Bytes("new")}});
    ASSERT_EQ(RegisterPackArchives(), 0);
    int result = 0;
    EXPECT_EQ(ReadThroughSources("", result), Bytes("new"));
}

TEST_F(PackRegistryTest, ArchivesOfThePacFolderAreFoundOthersNot) {
    WriteArchive("Main.KPF", {{"main", Bytes("1")}});
    WriteArchive("PaC/extra.kpf", {{"extra", Bytes("2")}});
    WriteArchive("other/hidden.kpf", {{"hidden", Bytes("3")}});
    WriteArchive("pac/pac/deeper.kpf", {{"deeper", Bytes("4")}});
    WriteFile("pac/folder.kpf/inner.txt", Bytes("a folder is no archive"));
    // Files that do not begin like an archive are passed over without a report, even one of only
    // two bytes. Damage is reported only for files that are recognised as archives.
    WriteFile("notes.kpf", Bytes("not a pack archive"));
    WriteFile("k.kpf", Bytes("KP"));
    ASSERT_EQ(RegisterPackArchives(), 0);
    EXPECT_TRUE(ReportedNumbers().empty());
    ASSERT_EQ(g_PackArchives.size(), 2u);
    // Paths are kept in lower case, with backslashes and a leading ".\", whatever the spelling on
    // disk.
    EXPECT_EQ(g_PackArchives[0].mPath, ".\\main.kpf");
    EXPECT_EQ(g_PackArchives[1].mPath, ".\\pac\\extra.kpf");
    FileRef ref;
    // 2 means found in a pack, 0 not found. The archive in pac\pac shows that the search goes one
    // folder deep.
    EXPECT_EQ(FindPackEntry(ref, "main"), 2);
    EXPECT_EQ(FindPackEntry(ref, "extra"), 2);
    EXPECT_EQ(FindPackEntry(ref, "hidden"), 0);
    EXPECT_EQ(FindPackEntry(ref, "deeper"), 0);
}

TEST_F(PackRegistryTest, AHundredArchivesRegisterTheNextOneStops) {
    for (int i = 0; i < 100; ++i) WriteArchive("a" + std::to_string(1000 + i) + ".kpf", {{std::to_string(i), Bytes("x")}});
    ASSERT_EQ(RegisterPackArchives(), 0);
    EXPECT_EQ(g_PackArchives.size(), 100u);

    // Without this the first hundred would still be registered when the folder is searched again.
    ResetResourceState();
    WriteArchive("b.kpf", {{"101st", Bytes("x")}});
    EXPECT_EQ(RegisterPackArchives(), -1);
    EXPECT_EQ(ReportedNumbers(), std::vector<int32_t>{104130});
    EXPECT_NE(LastReportText().find(" 100 "), std::string::npos) << LastReportText();
}

TEST_F(PackRegistryTest, MoreThanAHundredThousandEntriesStop) {
    // Only the headers count against the limit, before any directory is read.
    auto header = [](uint32_t count) { return EncodePackHeader({kPackMinVersion, count, 0}); };
    // The files consist of a header alone, with a directory size of 0: 60000 + 40000 reaches the
    // limit exactly without writing any entries.
    WriteFile("a.kpf", header(60000));
    WriteFile("b.kpf", header(40000));
    // Exactly 100 000 pass the count (the directories then fail as damaged).
    EXPECT_EQ(RegisterPackArchives(), -1);
    // Too many entries would give 104140, so this number proves that the count was accepted.
    EXPECT_EQ(ReportedNumbers(), std::vector<int32_t>{901040});

    ResetResourceState();
    // The report of the first attempt has to go as well, or the list would hold two numbers.
    ResetErrorReportState();
    // One more entry makes 100001.
    WriteFile("c.kpf", header(1));
    EXPECT_EQ(RegisterPackArchives(), -1);
    EXPECT_EQ(ReportedNumbers(), std::vector<int32_t>{104140});
    EXPECT_NE(LastReportText().find("100000"), std::string::npos) << LastReportText();
}

TEST_F(PackRegistryTest, AnOldVersionStopsNamingTheArchive) {
    WriteArchive("pac/old.kpf", {{"a", Bytes("x")}}, {.mVersion = 233});
    EXPECT_EQ(RegisterPackArchives(), -1);
    EXPECT_EQ(ReportedNumbers(), std::vector<int32_t>{104120});
    EXPECT_NE(LastReportText().find("[.\\pac\\old.kpf]"), std::string::npos) << LastReportText();
}

TEST_F(PackRegistryTest, CompiledConfigurationInAnArchiveMakesReleaseData) {
    // Other compiled data does not count; only ksbin\kscfg.kbn sets the flag.
    WriteArchive("data.kpf", {{"ksbin\\kse.kbn", Bytes("x")}});
    ASSERT_EQ(RegisterPackArchives(), 0);
    EXPECT_FALSE(g_ReleaseData);

    ResetResourceState();
    // The entry is recognised in upper case too, although FindPackEntry takes names exactly as
    // spelled.
    WriteArchive("pac/data2.kpf", {{"KSBIN\\KSCFG.KBN", Bytes("x")}});
    ASSERT_EQ(RegisterPackArchives(), 0);
    EXPECT_TRUE(g_ReleaseData);
}

// The pack lookup hashes the bytes of the name as given, so callers have to bring it into the
// archive's spelling first. A name in another case misses the pack and can fall through to a loose
// file.
TEST_F(PackRegistryTest, NamesAreHashedExactlyAsAsked) {
    WriteArchive("data.kpf", {{"bg\\title.png", Bytes("x")}});
    WriteFile("BG/Title.png", Bytes("loose"));
    ASSERT_EQ(RegisterPackArchives(), 0);
    FileRef ref;
    EXPECT_EQ(FindPackEntry(ref, "bg\\title.png"), 2);
    EXPECT_EQ(ref.mType, 2);
    EXPECT_EQ(FindPackEntry(ref, "BG\\TITLE.PNG"), 0);
    // The loose file system ignores case.
    EXPECT_EQ(LocateFile(ref, "BG\\TITLE.PNG", true), kFileKindLoose);
}

// Each case damages the directory of an archive of two entries; registration reports the
// archive as one that cannot be opened, and never reads outside what it read.
TEST_F(PackRegistryTest, DamagedDirectoriesAreReportedNamingTheArchive) {
    // A lambda without captures converts to this plain function pointer, so the fixture is passed
    // in as `t` instead of being captured.
    struct Case {
        const char* mWhat;
        void (*mDamage)(ResourceTest& t, const std::vector<RecordPlace>& records);
    };
    const Case cases[] = {
        {"directory cut by the end of the file",
         [](ResourceTest& t, const std::vector<RecordPlace>& r) {
             // Ends the file 10 bytes into the second record.
             std::filesystem::resize_file(t.mFolder / "data.kpf", r[1].mRecordAt + 10);
         }},
        {"more records than the directory can hold",
         [](ResourceTest& t, const std::vector<RecordPlace>&) { t.PatchLe32("data.kpf", 8, 1000); }},
        {"last record runs past the directory size",
         [](ResourceTest& t, const std::vector<RecordPlace>& r) {
             // Offset 12 holds the directory size, counted from the end of the header; this value
             // makes the directory end 26 bytes into the second record.
             t.PatchLe32("data.kpf", 12, static_cast<uint32_t>(r[1].mRecordAt - kPackHeaderSize + 26));
         }},
        {"name length runs past the record",
         [](ResourceTest& t, const std::vector<RecordPlace>& r) {
             // The name length is stored as a code at byte 4 of a record; here it claims 255 bytes
             // for the five of b.png.
             t.Patch("data.kpf", r[1].mRecordAt + 4, {PackNameLengthCode(255)});
         }},
        {"shorter than the header fields",
         [](ResourceTest& t, const std::vector<RecordPlace>&) {
             // Twelve bytes still begin like an archive, so this is reported, unlike the two-byte
             // k.kpf above.
             std::filesystem::resize_file(t.mFolder / "data.kpf", 12);
         }},
    };
    for (const Case& c : cases) {
        Restart();
        WriteArchive("data.kpf", {{"a.png", SampleBytes(3000, 1)}, {"b.png", SampleBytes(10, 2)}});
        // Records parses the file while it is still intact, before the damage is done, since it
        // could not read the broken directory.
        c.mDamage(*this, Records("data.kpf"));
        EXPECT_EQ(RegisterPackArchives(), -1) << c.mWhat;
        EXPECT_EQ(ReportedNumbers(), std::vector<int32_t>{901040}) << c.mWhat;
        EXPECT_NE(LastReportText().find("[.\\data.kpf]"), std::string::npos) << c.mWhat;
    }
}

// What the engine read without harm stays readable: an empty archive of only the header
// fields, and a directory size that claims more than its records use.
TEST_F(PackRegistryTest, ArchivesThatWereReadableStayReadable) {
    std::vector<uint8_t> empty = EncodePackHeader({kPackMinVersion, 0, 0});
    // Cuts the encoded header down to its fields, the shortest file still accepted as an archive.
    empty.resize(kPackHeaderFieldsSize);
    WriteFile("empty.kpf", empty);
    WriteArchive("data.kpf", {{"a.png", Bytes("abc")}});
    // Too large a directory size is harmless as long as the counted records themselves fit.
    PatchLe32("data.kpf", 12, 0x7FFFFFFF);
    ASSERT_EQ(RegisterPackArchives(), 0);
    EXPECT_EQ(g_PackArchives.size(), 2u);
    int result = 0;
    EXPECT_EQ(ReadThroughSources("a.png", result), Bytes("abc"));
    EXPECT_TRUE(ReportedNumbers().empty());
}

TEST_F(PackRegistryTest, HundredThousandEntriesRegisterAndEveryOneIsFound) {
    std::vector<TestEntry> entries;
    // Exactly as many entries as the limit allows, without data to keep the archive small.
    for (int i = 0; i < 100000; ++i) entries.push_back({"cg\\" + std::to_string(i) + ".png", {}, false});
    WriteArchive("big.kpf", entries);
    ASSERT_EQ(RegisterPackArchives(), 0);
    ASSERT_EQ(g_PackEntryHash.size(), 100000u);
    // The table has to stay sorted by hash, with one element for each name.
    EXPECT_TRUE(std::is_sorted(g_PackEntryHash.begin(), g_PackEntryHash.end()));
    FileRef ref;
    // Looks up 101 names spread over the range, 0 to 99700; the name after the last one written
    // must miss.
    for (int i = 0; i < 100000; i += 997) EXPECT_EQ(FindPackEntry(ref, "cg\\" + std::to_string(i) + ".png"), 2) << i;
    EXPECT_EQ(FindPackEntry(ref, "cg\\100000.png"), 0);
}

}  // namespace

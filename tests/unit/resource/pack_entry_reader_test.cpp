/*
 * Follows one pack entry from the archive on disk to its bytes: WriteOne builds data.kpf, a test
 * may then damage it, and Read registers the archive, locates the entry and reads it. The damage
 * must come before Read, since registration takes in the record from the file. A good read returns
 * 0 and reports nothing; in the damage tests a failed one returns -2 or -3, leaves no data and
 * makes exactly one report.
 */
#include "resource/pack_entry_reader.h"

#include <filesystem>

#include "resource/file_sources.h"
#include "resource/pack_registry.h"
#include "resource/pack_repair.h"
#include "resource_fixture.h"

namespace {

// The members are public because the damage functions in the table below reach them through a
// PackEntryReaderTest reference from inside a derived test class, where protected access would not
// compile.
class PackEntryReaderTest : public ResourceTest {
public:
    // Writes "data.kpf" with one entry "cg\e.png" of `data`, and returns its record's place.
    RecordPlace WriteOne(const std::vector<uint8_t>& data, bool compress, bool repair) {
        WriteArchive("data.kpf", {{"cg\\e.png", data, compress}}, {.mRepair = repair});
        return Records("data.kpf").at(0);
    }
    // Registers and reads "cg\e.png": the read's result, the bytes in `out`.
    int Read(std::vector<uint8_t>& out) {
        // 100 and 101 lie outside the reader's own results, so a failure to register or to find
        // the entry can't pass for a failed read.
        if (RegisterPackArchives() != 0) return 100;
        FileRef ref;
        if (LocateFile(ref, "cg\\e.png", false) != kFileKindPack) return 101;
        int result = ReadLocatedFile(ref, "cg\\e.png");
        // Holds for failed reads as well: the size must be 0 when the data is empty.
        EXPECT_EQ(ref.mSize, static_cast<int32_t>(ref.mData.size()));
        out = ref.mData;
        return result;
    }
    // Flips byte `k` of 1024-byte block `j` of the entry's stored bytes.
    void Damage(const RecordPlace& place, size_t j, size_t k) {
        // Block 2, byte 5, for example, lies 2 * 1024 + 5 = 2053 bytes behind the start of the
        // entry's data.
        size_t at = place.mRecord.mData.mDataPos + j * kPackRepairBlockSize + k;
        std::vector<uint8_t> file = ReadFileBytes("data.kpf");
        // XOR with a nonzero value changes the byte whatever it was, and at() throws if the
        // position lies outside the file.
        Patch("data.kpf", at, {static_cast<uint8_t>(file.at(at) ^ 0x5A)});
    }
};

TEST_F(PackEntryReaderTest, StoredAndCompressedEntriesReadBackWhole) {
    for (bool compress : {false, true}) {
        // No data, a single byte, exactly one repair block, one byte more than a block, and a size
        // of many blocks.
        for (size_t size : {0u, 1u, 1024u, 1025u, 70000u}) {
            Restart();
            std::vector<uint8_t> data = SampleBytes(size, static_cast<uint32_t>(size));
            WriteOne(data, compress, false);
            std::vector<uint8_t> out;
            EXPECT_EQ(Read(out), 0) << compress << " " << size;
            EXPECT_EQ(out, data) << compress << " " << size;
            EXPECT_TRUE(ReportedNumbers().empty());
        }
    }
}

TEST_F(PackEntryReaderTest, OneDamagedBlockIsRepairedTwoAtOneBytePositionAreNot) {
    struct Case {
        bool mCompress;
        std::vector<size_t> mBlocks;  // damaged at byte 100 of each
        bool mRepaired;
    };
    // A single bad block is restored, whether it is the first or a later one. With blocks 0 and 2
    // both wrong at byte 100 the repair fails, and the read ends with -2 and report 104100.
    const Case cases[] = {
        {false, {1}, true}, {true, {1}, true}, {false, {0}, true}, {true, {2}, true},
        {false, {0, 2}, false}, {true, {0, 2}, false},
    };
    for (const Case& c : cases) {
        Restart();
        std::vector<uint8_t> data = SampleBytes(20000, 7);
        RecordPlace place = WriteOne(data, c.mCompress, true);
        // Blocks up to index 2 get damaged, so the stored data must fill three whole blocks even
        // after compression; otherwise the damage could land behind the entry's data.
        ASSERT_GE(place.mRecord.mData.mStoredSize, 3 * kPackRepairBlockSize);
        for (size_t j : c.mBlocks) Damage(place, j, 100);
        std::vector<uint8_t> out;
        int result = Read(out);
        if (c.mRepaired) {
            EXPECT_EQ(result, 0) << c.mCompress;
            EXPECT_EQ(out, data) << c.mCompress;
            EXPECT_TRUE(ReportedNumbers().empty());
        } else {
            EXPECT_EQ(result, -2) << c.mCompress;
            EXPECT_TRUE(out.empty());
            EXPECT_EQ(ReportedNumbers(), std::vector<int32_t>{104100});
        }
    }
}

TEST_F(PackEntryReaderTest, ADamagedEntryWithoutRepairDataNamesArchiveAndFile) {
    RecordPlace place = WriteOne(SampleBytes(3000, 1), false, false);
    Damage(place, 2, 5);
    std::vector<uint8_t> out;
    EXPECT_EQ(Read(out), -2);
    EXPECT_EQ(ReportedNumbers(), std::vector<int32_t>{104100});
    EXPECT_NE(LastReportText().find("PacFile = .\\data.kpf\nFile = cg\\e.png"), std::string::npos) << LastReportText();
}

// Damaged records and repair data: each is reported with the engine's error for it, and no
// read leaves the archive or a buffer.
TEST_F(PackEntryReaderTest, DamagedRecordsAreReported) {
    struct Case {
        const char* mWhat;
        bool mCompress;
        bool mRepair;
        // A plain function pointer, so the lambdas can't capture anything and get the fixture and
        // the record's place as arguments.
        void (*mDamage)(PackEntryReaderTest& t, const RecordPlace& p);
        int mResult;
        int32_t mError;
    };
    // A wrong uncompressed size on a compressed entry gives 900040, whether it is off by one or
    // absurdly large. Data that can't be read or repaired gives 104100. For the entry stored
    // without compression, raising the uncompressed size is what pushes the read past the end. An
    // unknown compression code stands apart with -3 and 901040.
    const Case cases[] = {
        {"inflates to more than recorded", true, false,
         [](PackEntryReaderTest& t, const RecordPlace& p) { t.PatchLe32("data.kpf", p.UncompressedSizeAt(), p.mRecord.mData.mUncompressedSize - 1); },
         -2, 900040},
        {"inflates to less than recorded", true, false,
         [](PackEntryReaderTest& t, const RecordPlace& p) { t.PatchLe32("data.kpf", p.UncompressedSizeAt(), p.mRecord.mData.mUncompressedSize + 1); },
         -2, 900040},
        {"a size no stream of that length gives", true, false,
         [](PackEntryReaderTest& t, const RecordPlace& p) { t.PatchLe32("data.kpf", p.UncompressedSizeAt(), 0x7FFFFFFF); },
         -2, 900040},
        {"data position past the end", false, false,
         [](PackEntryReaderTest& t, const RecordPlace& p) { t.PatchLe32("data.kpf", p.DataPosAt(), 0x10000000); },
         -2, 104100},
        {"stored size past the end", true, false,
         [](PackEntryReaderTest& t, const RecordPlace& p) { t.PatchLe32("data.kpf", p.StoredSizeAt(), p.mRecord.mData.mStoredSize + 1); },
         -2, 104100},
        {"stored entry size past the end", false, false,
         [](PackEntryReaderTest& t, const RecordPlace& p) { t.PatchLe32("data.kpf", p.UncompressedSizeAt(), 100000); },
         -2, 104100},
        {"unknown compression", false, false,
         [](PackEntryReaderTest& t, const RecordPlace& p) { t.Patch("data.kpf", p.CompressionAt(), {2}); },
         -3, 901040},
        {"parity of another length", false, true,
         [](PackEntryReaderTest& t, const RecordPlace& p) {
             // A data byte is broken first so that the result depends on the repair data, which
             // follows the stored bytes and starts with the parity length.
             t.Damage(p, 0, 1);
             t.PatchLe32("data.kpf", p.mRecord.mData.mDataPos + p.mRecord.mData.mStoredSize, 16);
         },
         -2, 104100},
        {"block count that does not fit the data", false, true,
         [](PackEntryReaderTest& t, const RecordPlace& p) {
             t.Damage(p, 0, 1);
             // The block count sits 4 bytes into the repair data. The 5000 bytes of this entry
             // take 5 blocks, so 1000 can't be right.
             t.PatchLe32("data.kpf", p.mRecord.mData.mDataPos + p.mRecord.mData.mStoredSize + 4, 1000);
         },
         -2, 104100},
        {"repair data cut short", false, true,
         [](PackEntryReaderTest& t, const RecordPlace& p) {
             t.Damage(p, 0, 1);
             // The file ends 10 bytes into the repair data.
             std::filesystem::resize_file(t.mFolder / "data.kpf", p.mRecord.mData.mDataPos + p.mRecord.mData.mStoredSize + 10);
         },
         -2, 104100},
    };
    for (const Case& c : cases) {
        Restart();
        // The place is taken from the intact archive, so the patches are computed from the correct
        // values.
        RecordPlace place = WriteOne(SampleBytes(5000, 3), c.mCompress, c.mRepair);
        c.mDamage(*this, place);
        std::vector<uint8_t> out;
        EXPECT_EQ(Read(out), c.mResult) << c.mWhat;
        EXPECT_TRUE(out.empty()) << c.mWhat;
        EXPECT_EQ(ReportedNumbers(), std::vector<int32_t>{c.mError}) << c.mWhat;
    }
}

TEST_F(PackEntryReaderTest, AnArchiveGoneAfterRegistrationIsReportedOnRead) {
    WriteOne(Bytes("abc"), false, false);
    ASSERT_EQ(RegisterPackArchives(), 0);
    FileRef ref;
    ASSERT_EQ(LocateFile(ref, "cg\\e.png", false), kFileKindPack);
    std::filesystem::remove(mFolder / "data.kpf");
    // Finding the entry needs only the registered directory, but reading its data needs the
    // archive file again, so its removal shows up here and not in LocateFile.
    EXPECT_EQ(ReadLocatedFile(ref, "cg\\e.png"), -3);
    EXPECT_EQ(ReportedNumbers(), std::vector<int32_t>{901040});
    EXPECT_NE(LastReportText().find("[.\\data.kpf]"), std::string::npos) << LastReportText();
}

}  // namespace

/*
 * Checks the byte format in which named files and a folder path are passed through memory blocks.
 * A record is a 32-bit little-endian name field length, the name with its NUL, a 32-bit data size
 * and the data, with records packed back to back. The tests write a block and read it back, lay
 * one out by hand, and then damage a good one in single places to show that reading fails without
 * touching the output. The last test does the same for the fixed-size folder field of the control
 * block.
 */
#include "common/compiler_exchange.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/byte_reader.h"

namespace {

// Covers a file without data and one of 300 bytes, whose size needs more than the lowest byte of
// its field.
const std::vector<ExchangedFile> kFiles = {
    {"ksbin\\ksc.kbn", {1, 2, 3}},
    {"ksbin\\empty.kbn", {}},
    {"ksbin\\kst00000.kbn", std::vector<uint8_t>(300, 0xAB)},
};

// The block is exactly as large as the records need, plus spare bytes of 0xEE that would show up
// as nonsense if they were read as a record.
std::vector<uint8_t> Block(const std::vector<ExchangedFile>& files, size_t spare = 0) {
    std::vector<uint8_t> block(ExchangedFilesSize(files) + spare, 0xEE);
    WriteExchangedFiles(files, block);
    return block;
}

void ExpectSame(const std::vector<ExchangedFile>& got, const std::vector<ExchangedFile>& want) {
    // Must be fatal, because the loop indexes want by the size of got.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].mName, want[i].mName);
        EXPECT_EQ(got[i].mData, want[i].mData);
    }
}

TEST(CompilerExchange, RecordsRoundTripAndSpareBytesAreIgnored) {
    const std::vector<uint8_t> block = Block(kFiles, 16);
    // The name lengths include the NUL: 13 + 1, 15 + 1 and 18 + 1. The three records take 25 + 24
    // + 327 = 376 bytes.
    EXPECT_EQ(ExchangedFilesSize(kFiles), (4 + 14 + 4 + 3) + (4 + 16 + 4) + (4 + 19 + 4 + 300));
    std::vector<ExchangedFile> got;
    ASSERT_TRUE(ReadExchangedFiles(block, 3, got));
    ExpectSame(got, kFiles);
    // Fewer records than the block holds are read as asked; none is nothing.
    ASSERT_TRUE(ReadExchangedFiles(block, 1, got));
    ExpectSame(got, {kFiles[0]});
    ASSERT_TRUE(ReadExchangedFiles({}, 0, got));
    EXPECT_TRUE(got.empty());
}

TEST(CompilerExchange, NameFieldEndsAtItsFirstNul) {
    // A field longer than its name (padding after the NUL) is allowed.
    std::vector<uint8_t> block(4 + 8 + 4 + 1, 0);
    // The field spans bytes 4 to 11 though the name takes only two of them, so the data size lies
    // at 12 and the single data byte at 16. A reader that went on from the NUL would look for the
    // size too early.
    StoreLe32(block.data(), 8);
    block[4] = 'a';
    block[5] = 'b';
    StoreLe32(block.data() + 12, 1);
    block[16] = 9;
    std::vector<ExchangedFile> got;
    ASSERT_TRUE(ReadExchangedFiles(block, 1, got));
    ExpectSame(got, {{"ab", {9}}});
}

TEST(CompilerExchange, DamagedBlocksAreRefusedAndLeaveTheOutputAlone) {
    const std::vector<uint8_t> good = Block(kFiles);
    const size_t firstSize = 4 + 14;  // where the first record's data size lies
    struct Case {
        const char* mWhat;
        int32_t mCount;
        // A std::function rather than a plain function pointer, since some of the lambdas capture
        // firstSize.
        std::function<void(std::vector<uint8_t>&)> mDamage;
    };
    const Case cases[] = {
        {"more records than the block holds", 4, [](std::vector<uint8_t>&) {}},
        {"a negative count", -1, [](std::vector<uint8_t>&) {}},
        {"a name field running past the block", 1, [](std::vector<uint8_t>& b) { StoreLe32(b.data(), 0x7FFFFFFF); }},
        {"a negative name length", 1, [](std::vector<uint8_t>& b) { StoreLe32(b.data(), 0xFFFFFFF0u); }},
        {"an empty name field", 1, [](std::vector<uint8_t>& b) { StoreLe32(b.data(), 0); }},
        {"a name without its NUL", 1, [](std::vector<uint8_t>& b) { b[4 + 13] = 'x'; }},
        {"data running past the block", 3, [&](std::vector<uint8_t>& b) { StoreLe32(b.data() + firstSize, 100000); }},
        {"a negative data size", 1, [&](std::vector<uint8_t>& b) { StoreLe32(b.data() + firstSize, 0x80000000u); }},
        {"a block cut inside a size", 1, [&](std::vector<uint8_t>& b) { b.resize(firstSize + 2); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> block = good;
        c.mDamage(block);
        // Starts with a marker entry, so a reader that cleared or partly filled the output before
        // failing would be caught.
        std::vector<ExchangedFile> out = {{"kept", {1}}};
        EXPECT_FALSE(ReadExchangedFiles(block, c.mCount, out)) << c.mWhat;
        ASSERT_EQ(out.size(), 1u) << c.mWhat;
        EXPECT_EQ(out[0].mName, "kept") << c.mWhat;
    }
}

TEST(CompilerExchange, FolderFieldHoldsAtMost259BytesAndItsNul) {
    std::array<uint8_t, kControlBlockSize> control{};
    std::string folder;
    ASSERT_TRUE(WriteExchangeFolder(control, "/home/ユーザー/game/"));
    ASSERT_TRUE(ReadExchangeFolder(control, folder));
    EXPECT_EQ(folder, "/home/ユーザー/game/");

    const std::string longest(259, 'a');
    ASSERT_TRUE(WriteExchangeFolder(control, longest));
    ASSERT_TRUE(ReadExchangeFolder(control, folder));
    EXPECT_EQ(folder, longest);
    // One more does not fit, and leaves an empty field rather than a cut path.
    EXPECT_FALSE(WriteExchangeFolder(control, longest + "a"));
    ASSERT_TRUE(ReadExchangeFolder(control, folder));
    EXPECT_EQ(folder, "");
    // The bytes on both sides of the field are still zero after the longest path and the refused
    // one, so writing stays inside the field.
    EXPECT_EQ(control[kExchangeFolderAt - 1], 0);
    EXPECT_EQ(control[kExchangeFolderAt + kExchangeFolderField], 0);

    // With all bytes of the field set there is no NUL to end the path, and reading refuses it.
    std::fill(control.begin() + kExchangeFolderAt, control.begin() + kExchangeFolderAt + kExchangeFolderField, 'b');
    EXPECT_FALSE(ReadExchangeFolder(control, folder));
    // A control block cut to 300 bytes is refused as well.
    EXPECT_FALSE(ReadExchangeFolder(std::span<const uint8_t>(control).first(300), folder));
}

}  // namespace

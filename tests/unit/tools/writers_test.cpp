/*
 * Fills records in memory, runs kbnwrite's writers on them and compares the results with sizes and
 * offsets from kbn:: and with byte arrays spelled out by hand. The script test also takes its file
 * back through ReadScript, and the label test walks its file record by record with a ByteReader.
 * The tests share no state, and some checks rely on the defaults of fields that a test leaves
 * unset.
 */
#include <gtest/gtest.h>

#include "common/byte_reader.h"
#include "common/format_keys.h"
#include "common/kbn_layout.h"
#include "common/murmur_hash2.h"
#include "kbnwrite/command_table_file.h"
#include "kbnwrite/config_file.h"
#include "kbnwrite/error_table_file.h"
#include "kbnwrite/label_file.h"
#include "kbnwrite/script_file.h"
#include "kbnwrite/script_set_file.h"
#include "kbnwrite/variable_file.h"
#include "tools_test_support.h"

using namespace kbnwrite;

TEST(KbnWrite, ScriptSectionsAreScrambledEachFromKeyByteZero) {
    ScriptData data;
    data.mCommands = {{43, 1, 0}, {9, 0, 0x1234}};
    data.mArgs = {{0, 0, 3, 0, 5, 0}};
    data.mExpressions = {1, 2, 3, 4, 5};
    data.mLines = {7, 8};
    std::vector<uint8_t> file = WriteScriptFile(data);
    ASSERT_EQ(file.size(), kbn::kScriptHeaderSize + 8 + 12 + 5 + 8);
    uint32_t value = 0;
    const std::pair<size_t, uint32_t> header[] = {
        {kbn::kScriptCommandCountOffset, 2}, {kbn::kScriptSection1SizeOffset, 8}, {kbn::kScriptSection2SizeOffset, 12},
        {kbn::kScriptSection3SizeOffset, 5}, {kbn::kScriptSection4SizeOffset, 8}};
    for (const auto& [offset, expected] : header) {
        ASSERT_TRUE(ReadLe32At(file, offset, value));
        EXPECT_EQ(value, expected) << offset;
    }
    constexpr auto key = ScriptKeyBytes();
    // Section 3 starts after 32 + 8 + 12 bytes with key byte 0 again.
    size_t expressions = kbn::kScriptHeaderSize + 8 + 12;
    // The stored values are i + 1, so undoing the XOR must give 1 to 5; the fifth byte meets key
    // byte 0 again, as the key repeats after 4 bytes.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(file[expressions + i] ^ key[i % 4], i + 1);
    EXPECT_EQ(file[kbn::kScriptHeaderSize] ^ key[0], 43);
    ScriptData back;
    ASSERT_TRUE(ReadScript(file, back));
    EXPECT_EQ(back.mCommands[1].mExtra, 0x1234);
    EXPECT_EQ(back.mArgs[0].mLength, 5);
    // The lines start 25 bytes into the scrambled part, which is no multiple of 4, so here it
    // matters that the key restarts with the section instead of running on.
    EXPECT_EQ(back.mLines, (std::vector<int32_t>{7, 8}));

    // Any header value can be written, also one that does not add up.
    data.mCommandCount = 1000;
    data.mSectionSizes[2] = -1;
    data.mScramble = false;
    file = WriteScriptFile(data);
    ASSERT_TRUE(ReadLe32At(file, kbn::kScriptCommandCountOffset, value));
    EXPECT_EQ(value, 1000u);
    ASSERT_TRUE(ReadLe32At(file, kbn::kScriptSection3SizeOffset, value));
    EXPECT_EQ(value, 0xFFFFFFFFu);
    EXPECT_EQ(file[kbn::kScriptHeaderSize], 43);
}

TEST(KbnWrite, LabelsGoInOrderOfTheirHashTopByte) {
    std::vector<LabelRecord> labels;
    for (const char* name : {"SYSTEM_START", "A", "B", "LOOP", "END", "X1", "X2", "X3"})
        labels.push_back({name, std::nullopt, static_cast<int32_t>(labels.size()), 1, 2, 3});
    LabelFileData data = BuildLabelFile(labels);
    std::vector<uint8_t> file = WriteLabelFile(data);
    ByteReader r(file);
    r.Seek(kbn::kLabelCountOffset);
    ASSERT_EQ(r.I32(), 8);
    int32_t first[256];
    for (int32_t& f : first) f = r.I32();
    ASSERT_EQ(r.Position(), kbn::kLabelRecordsOffset);
    // Zero is a possible top byte too, so the loop asks for i == 0 separately; otherwise the table
    // entry of a first label with top byte 0 would go unchecked.
    uint32_t previousTop = 0;
    for (int32_t i = 0; i < 8; ++i) {
        std::span<const uint8_t> name = r.Take(r.U8());
        uint32_t hash = r.U32();
        EXPECT_EQ(hash, MurmurHash2(std::string_view(reinterpret_cast<const char*>(name.data()), name.size())));
        EXPECT_GE(hash >> 24, previousTop);
        // The first record of each top byte is where the table points.
        if (i == 0 || hash >> 24 != previousTop) {
            EXPECT_EQ(first[hash >> 24], i);
        }
        previousTop = hash >> 24;
        r.Skip(4);
        EXPECT_EQ(r.U16(), 1);
        EXPECT_EQ(r.U8(), 2);
        EXPECT_EQ(r.U8(), 3);
    }
    EXPECT_TRUE(r.Ok() && r.AtEnd());
    // A top byte without labels points at the end, so a lookup there stops at once.
    int empty = 0;
    for (int32_t f : first) empty += f == 8;
    // Eight labels use at most 8 of the 256 top bytes; when two share one, more than 248 entries
    // are empty.
    EXPECT_GE(empty, 248);
}

TEST(KbnWrite, TablesFollowTheirLayouts) {
    CommandTableData table;
    table.mEntries = {{"A", {{"X", 1, 2}, {"", 0, 0}}, std::nullopt}, {"B", {}, std::nullopt}};
    table.mRuntimeErrorTexts.assign(37, "e");
    table.mKeyMap.fill(7);
    std::vector<uint8_t> file = WriteCommandTableFile(table);
    // A name ends with a 0 byte, then comes the argument count: A has two, X with 1 and 2 and a
    // nameless one with zeros, and B has none.
    const uint8_t entries[] = {'A', 0, 2, 'X', 0, 1, 2, 0, 0, 0, 'B', 0, 0};
    ASSERT_EQ(file.size(), kbn::kCommandTableHeaderSize + sizeof entries + 37 * 2 + 256);
    EXPECT_TRUE(std::equal(std::begin(entries), std::end(entries), file.begin() + kbn::kCommandTableHeaderSize));
    EXPECT_EQ(file[kbn::kCommandTableCountOffset], 2);
    EXPECT_EQ(file.back(), 7);

    VariableFileData variables;
    VariableRecord text;
    text.mScope = kbn::kScopeScriptLocal;
    text.mScript = 9;
    text.mNumber = 1001;
    text.mType = kbn::kTypeString;
    text.mDims = {4};
    text.mStringExpression = {'M', 0, 0};
    variables.mRecords = {text};
    file = WriteVariableFile(variables);
    // 9 and 1001 (0x03E9) are 16-bit values with the low byte first, the dimension 4 takes 32
    // bits, and the expression's 3 bytes follow a 16-bit length.
    const uint8_t record[] = {2, 1, 9, 0, 0xE9, 3, 3, 1, 4, 0, 0, 0, 3, 0, 'M', 0, 0};
    ASSERT_EQ(file.size(), kbn::kVariableHeaderSize + sizeof record);
    EXPECT_TRUE(std::equal(std::begin(record), std::end(record), file.begin() + kbn::kVariableHeaderSize));

    ConfigData config;
    config.mTitle = "T";
    file = WriteConfigFile(config);
    ASSERT_EQ(file.size(), kbn::kConfigTitleOffset + 1);
    EXPECT_EQ(file[kbn::kConfigWidthOffset], 640 & 0xFF);
    EXPECT_EQ(file[kbn::kConfigImagePriorityOffset + 4], 5);
    EXPECT_EQ(file[kbn::kConfigFramedOffset], 1);
    EXPECT_EQ(file[kbn::kConfigTitleLengthOffset], 1);

    file = WriteErrorTableFile({kErrorTableTag, std::nullopt, {{900050, "x"}}});
    // 900050 is 0x0DBBD2, stored low byte first in 4 bytes, then come the text and its 0 byte.
    const uint8_t error[] = {0xD2, 0xBB, 0x0D, 0, 'x', 0};
    ASSERT_EQ(file.size(), kbn::kErrorTableHeaderSize + sizeof error);
    EXPECT_TRUE(std::equal(std::begin(error), std::end(error), file.begin() + kbn::kErrorTableHeaderSize));

    file = WriteScriptListFile({kScriptListTag, std::nullopt, {{3, "ab", std::nullopt, -2}}});
    ASSERT_EQ(file.size(), kbn::kScriptListHeaderSize + kbn::kScriptRecordFixedSize + 2);
    uint32_t value = 0;
    // The value lies behind the name, so its offset grows with the name's length, here the 2 bytes
    // of "ab".
    ASSERT_TRUE(ReadLe32At(file, kbn::kScriptListHeaderSize + kbn::kScriptRecordNameOffset + 2 +
                                     kbn::kScriptRecordValueAfterName, value));
    EXPECT_EQ(static_cast<int32_t>(value), -2);
    file = WriteScriptSetFile({});
    ASSERT_EQ(file.size(), kbn::kScriptSetSize);
    ASSERT_TRUE(ReadLe32At(file, kbn::kScriptSetVersionOffset, value));
    EXPECT_EQ(value, 481u);
}

#include "script/script_image.h"

#include <gtest/gtest.h>

#include "common/kbn_layout.h"
#include "core/error_report.h"
#include "kbn_fixture.h"
#include "script/label_index.h"
#include "script/script_set.h"
#include "script/state.h"
#include "script/variable_file.h"

using namespace ex;

namespace {

class ScriptImageTest : public ScriptFixture {
protected:
    const ScriptImage& Image(uint32_t n) { return *g_ScriptImages[n]; }
    ArgSpec Label(const Bytes& expr, uint8_t id = 0) { return ArgSpec{id, 3, expr}; }
};

TEST_F(ScriptImageTest, SectionsUnscrambleAndIndex) {
    LoadScript(0, {
                      {0, {{0, 1, B(5)}, {29, 3, Str("abc")}}, 3, 10},
                      {9, {}, 0, 11},
                      {0, {{1, 1, B(1)}}, 0x1234, 12},
                  });
    const ScriptImage& im = Image(0);
    ASSERT_TRUE(im.mLoaded);
    EXPECT_EQ(im.mCommandCount, 3);
    EXPECT_EQ(im.mLines, (std::vector<int32_t>{10, 11, 12}));
    EXPECT_EQ(im.mExtra[2], 0x1234);
    // A command without arguments leaves the record pointer where it is.
    EXPECT_EQ(im.mArgs[1], im.mArgs[2]);
    EXPECT_EQ(im.mArgs[2]->mId, 1);
    EXPECT_EQ(im.mArgs[0][1].mId, 29);
    EXPECT_EQ(im.mView.mExprBase[im.mArgs[0][1].mOffset], 'M');
    EXPECT_EQ(im.mView.mSteps[1].mHandler, CommandHandlerOf(9));
}

TEST_F(ScriptImageTest, EmptySectionRestartsTheKey) {
    // A script of one command without arguments: section 2 and 3 are empty, and the line
    // table after them starts with key byte 0 again.
    LoadScript(1, {{9, {}, 0, 0x01020304}});
    EXPECT_EQ(Image(1).mLines[0], 0x01020304);
}

TEST_F(ScriptImageTest, ScriptNamesAndOnceOnlyLoading) {
    EXPECT_EQ(ScriptFileName(0), "ksbin\\kst00000.kbn");
    EXPECT_EQ(ScriptFileName(7), "ksbin\\kst00007.kbn");
    EXPECT_EQ(ScriptFileName(65535), "ksbin\\kst65535.kbn");
    // No file on disk: the lookup reports once and the load is not tried again.
    EXPECT_EQ(LoadScriptFile(1), 0);
    size_t reports = ReportedErrors().size();
    EXPECT_GE(reports, 1u);
    EXPECT_EQ(LoadScriptFile(1), 0);
    EXPECT_EQ(ReportedErrors().size(), reports);
    LoadScript(0, {{9, {}}});
    EXPECT_EQ(LoadScriptFile(0), 1);
    EXPECT_EQ(LoadScriptFile(5), 0);  // beyond the script list
}

TEST_F(ScriptImageTest, ConstantLabelsResolveAtLoadTime) {
    ASSERT_EQ(ParseLabelFile(LabelFile({{"first", 0}, {"target", 2}})), 0);
    int32_t first = FindLabel("first", 5), target = FindLabel("target", 6);
    DeclareIntVar(1005, {1}, 0);
    LoadScript(0, {
                      {43, {Label(Str("tar") + Str("get") + Bin('+'))}},
                      {43, {Label(Str("target") + Var(1005) + Bin('+'))}},
                      {44, {{1, 1, B(3)}, Label(Str("target"))}},
                      {44, {Label(Str("first"))}},
                      {44, {Label(Str("missing"))}},
                      {43, {Label(Bytes{'M', 9, 0})}},
                  });
    const ScriptImage& im = Image(0);
    EXPECT_EQ(static_cast<uint32_t>(im.mArgs[0][0].mLength), kbn::kResolvedLabelFlag + static_cast<uint32_t>(target));
    EXPECT_EQ(im.mArgs[1][0].mLength, static_cast<int32_t>((Str("target") + Var(1005) + Bin('+')).size()));
    const ArgumentRecord& gosub = im.mArgs[2][1];
    EXPECT_EQ(gosub.mType | (gosub.mOperator << 8), target);
    EXPECT_EQ(im.mArgs[2][0].mType, 1);  // only id 0 is touched
    // Label index 0 stays 0, which run time treats as not resolved.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(im.mArgs[3][0].mType | (im.mArgs[3][0].mOperator << 8), 0);
    EXPECT_EQ(im.mArgs[4][0].mType | (im.mArgs[4][0].mOperator << 8), 0);
    EXPECT_EQ(im.mArgs[5][0].mLength, 3);  // a damaged name expression is left for run time
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ScriptImageTest, LoadingInitialisesTheScriptsLocalVariables) {
    ASSERT_EQ(ParseVariableFile(VariableFile({{2, 1, 1, 1010, 1, {2}, 42}, {2, 1, 0, 1011, 1, {}, 1}})), 0);
    LoadScript(1, {{9, {}}});
    EXPECT_EQ(ReadInt(1010, 1), 42);
    EXPECT_EQ(FindVariable(1011)->mType, 0);
}

TEST_F(ScriptImageTest, DamagedScriptsAreRefused) {
    Bytes good = ScriptFile({{0, {{0, 1, B(5)}}, 0, 1}, {0, {{1, 1, B(1)}}, 0, 2}});
    auto withHeader = [&](size_t offset, uint32_t value) {
        Bytes b = good;
        for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<uint8_t>(value >> (8 * i));
        return b;
    };
    std::vector<Bytes> damaged = {
        Bytes(good.begin(), good.begin() + 31),
        Bytes(good.begin(), good.end() - 1),
        withHeader(8, 3),           // N does not match the section sizes
        withHeader(12, 12),         // section 1 not 4 N
        withHeader(16, 12),         // argument records beyond section 2
        withHeader(20, 0x7FFFFFFF), // sections beyond the file
        withHeader(24, 0xFFFFFFFC), // a negative size
        ScriptFile({{0, {{100, 1, B(5)}}}}),
        ScriptFile({{0, std::vector<ArgSpec>(104, ArgSpec{0, 1, B(1)})}}),
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        EXPECT_EQ(BuildScriptImage(0, damaged[i]), 0) << i;
        EXPECT_EQ(Reports(), std::vector<int32_t>{901040}) << i;
        EXPECT_FALSE(Image(0).mLoaded);
    }
    EXPECT_EQ(BuildScriptImage(0, ScriptFile({{0, std::vector<ArgSpec>(103, ArgSpec{0, 1, B(1)})}})), 1);
    // MESSAGE_END's record holds the message marks where an id would be: mark 1 = 200.
    EXPECT_EQ(BuildScriptImage(0, ScriptFile({{kbn::kSlotMessageEnd, {{200, 1, B(0)}}}})), 1);
}

}  // namespace

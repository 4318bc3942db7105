/*
 * Checks the rules of the script variable store: how large a variable may be, what reads and
 * writes do at the edges, how kinds convert, and how a variable file is parsed and applied. A
 * declaration takes two steps, SetVariableShape for the kind and dimensions and then a Declare
 * call that creates the elements. Failures come back as -1 or as an empty value, and some of them
 * also leave a number that Reports() hands over and clears, so a later check in the same test sees
 * just the newer ones.
 */
#include "script/variable_store.h"

#include <gtest/gtest.h>

#include <cstring>

#include "kbn_fixture.h"
#include "script/state.h"
#include "script/variable_file.h"

using namespace ex;

namespace {

class VariableStoreTest : public ScriptFixture {
protected:
    // An empty `dims` declares a single value. The result is that of DeclareInt, because the size
    // is judged there.
    int Declare(uint32_t number, std::vector<int32_t> dims) {
        SetVariableShape(number, 1, 1, dims.data(), static_cast<uint8_t>(dims.size()));
        return DeclareInt(number, 0);
    }
};

TEST_F(VariableStoreTest, DeclarationLimits) {
    // 2000 * 2000 is exactly the largest count allowed, 4000000; the next case is over it by 2000.
    EXPECT_EQ(Declare(1000, {2000, 2000}), 0);
    EXPECT_EQ(FindVariable(1000)->mCount, 4000000);
    EXPECT_EQ(Declare(1001, {2000, 2001}), -1);
    EXPECT_EQ(Declare(1002, {4000001}), -1);
    EXPECT_EQ(Reports(), (std::vector<int32_t>{101100, 101100}));
    EXPECT_EQ(Declare(1003, {3, 0}), -1);
    EXPECT_EQ(Declare(1004, {-2, 5}), -1);
    // A product that would overflow 64 bits is still just too large, and two negatives make
    // a positive count.
    EXPECT_EQ(Declare(1005, {65536, 65536, 65536, 65536}), -1);
    EXPECT_EQ(Declare(1006, {-2, -3}), 0);
    EXPECT_EQ(FindVariable(1006)->mCount, 6);
    // 3 * 0 and -2 * 5 give counts below one and report 101110. The four factors of 65536 make
    // 2^64, which would wrap to 0 and report that same number, so 101100 at the end shows that the
    // overflow is noticed.
    EXPECT_EQ(Reports(), (std::vector<int32_t>{101110, 101110, 101100}));
    EXPECT_EQ(Declare(1007, {}), 0);
    EXPECT_EQ(FindVariable(1007)->mCount, 1);
}

// A redeclaration as another kind that then fails leaves an empty variable, never the new
// kind over the old kind's elements.
TEST_F(VariableStoreTest, FailedRedeclarationOfAnotherKind) {
    DeclareRealVar(1000, {5}, 1.5);
    const int32_t zero[] = {0};
    // A zero dimension makes the second declaration fail after the kind has already changed from
    // real to integer.
    SetVariableShape(1000, 1, kbn::kTypeInt, zero, 1);
    EXPECT_EQ(DeclareInt(1000, 7), -1);
    EXPECT_EQ(FindVariable(1000)->mCount, 0);
    EXPECT_EQ(ReadInt(1000, 0), 0);
    EXPECT_EQ(WriteInt(1000, 0, 3), -1);
}

TEST_F(VariableStoreTest, ReadAndWriteRules) {
    DeclareIntVar(1000, {5}, 7);
    DeclareRealVar(1001, {5}, 1.5);
    DeclareStringVar(1002, {2}, "ab");
    EXPECT_EQ(ReadInt(1000, 4), 7);
    EXPECT_EQ(ReadInt(1000, 5), 0);
    EXPECT_EQ(ReadInt(1000, -1), 0);
    EXPECT_EQ(ReadReal(1001, 5), 0.0);
    EXPECT_EQ(ReadString(1002, 2), nullptr);
    EXPECT_EQ(WriteInt(1000, 5, 9), -1);
    EXPECT_EQ(WriteInt(1000, -1, 9), -1);
    // The element index is taken as a signed 32-bit number.
    EXPECT_EQ(WriteInt(1000, (int64_t{1} << 32) + 2, 9), 0);
    // (1 << 32) + 2 cut to 32 bits is 2.
    EXPECT_EQ(ReadInt(1000, 2), 9);
    EXPECT_EQ(WriteReal(1000, 0, 2.9), 0);
    EXPECT_EQ(ReadInt(1000, 0), 2);
    // Conversion cuts towards zero, so -2.9 becomes -2 and not -3.
    EXPECT_EQ(WriteReal(1000, 0, -2.9), 0);
    EXPECT_EQ(ReadInt(1000, 0), -2);
    EXPECT_EQ(WriteInt(1001, 0, 3), 0);
    EXPECT_EQ(ReadReal(1001, 0), 3.0);
    EXPECT_EQ(ReadInt(1001, 1), 1);
    EXPECT_EQ(ReadReal(1000, 0), -2.0);
    // Indexes outside the variable fail quietly; a report comes just from mixing text with
    // numbers, as the next two writes do.
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(WriteInt(1002, 0, 1), -1);
    EXPECT_EQ(WriteString(1000, 0, "x", 1), -1);
    EXPECT_EQ(Reports(), (std::vector<int32_t>{101140, 101140}));
    EXPECT_STREQ(ReadString(1002, 1), "ab");
    EXPECT_EQ(ReadString(1000, 0), nullptr);
    EXPECT_EQ(ReadInt(60000, 0), 0);
}

TEST_F(VariableStoreTest, StringElementsGrowAndNeverShrink) {
    DeclareStringVar(1000, {1}, std::string(9, 'x'));
    // The capacity counts the closing zero: 9 characters need 10 bytes, and 100 need 101.
    EXPECT_EQ(FindVariable(1000)->mStrings[0].mCapacity, 10u);
    std::string hundred(100, 'y');
    ASSERT_EQ(WriteString(1000, 0, hundred.data(), hundred.size()), 0);
    EXPECT_EQ(FindVariable(1000)->mStrings[0].mCapacity, 101u);
    ASSERT_EQ(WriteString(1000, 0, "short", 5), 0);
    EXPECT_EQ(FindVariable(1000)->mStrings[0].mCapacity, 101u);
    EXPECT_STREQ(ReadString(1000, 0), "short");
}

TEST_F(VariableStoreTest, ResizeKeepsElements) {
    DeclareIntVar(1000, {3}, 4);
    ASSERT_EQ(ResizeVariable(1000, 5), 0);
    EXPECT_EQ(ReadInt(1000, 2), 4);
    // Added elements start at 0, not at the 4 of the declaration.
    EXPECT_EQ(ReadInt(1000, 4), 0);
    EXPECT_EQ(FindVariable(1000)->mDims[0], 5);
    DeclareStringVar(1001, {1}, "a");
    ASSERT_EQ(ResizeVariable(1001, 3), 0);
    // An added text element is an empty string, while an index past the end would give null.
    EXPECT_STREQ(ReadString(1001, 2), "");
    EXPECT_EQ(ResizeVariable(1000, 0), -1);
    EXPECT_EQ(ResizeVariable(1000, 4000001), -1);
    EXPECT_EQ(Reports(), (std::vector<int32_t>{101110, 101100}));
}

TEST_F(VariableStoreTest, VariableFileAppliesScopes) {
    // A record holds the scope, the category, the number matched against the InitVariables
    // argument for scope 2, the variable number, the type, the dimensions and the initial values.
    // The text of 1002 is an expression in postfix order, two strings followed by '+', and comes
    // out as "local".
    Bytes file = VariableFile({
        {1, 2, 0, 1000, 1, {3}, 5},
        {3, 1, 0, 1001, 2, {}, 0, 2.5},
        {2, 1, 1, 1002, 3, {2}, 0, 0, Str("lo") + Str("cal") + Bin('+')},
        {2, 1, 0, 1003, 1, {}, 8},
    });
    ASSERT_EQ(ParseVariableFile(file), 0);
    ASSERT_EQ(InitVariables(-1), 0);
    EXPECT_EQ(ReadInt(1000, 2), 5);
    EXPECT_EQ(FindVariable(1000)->mCategory, 2);
    EXPECT_EQ(ReadReal(1001, 0), 2.5);
    // Type 0 means not declared: -1 leaves the scope 2 records alone. The later call with 1
    // applies 1002 and skips 1003, whose record carries 0.
    EXPECT_EQ(FindVariable(1002)->mType, 0);
    ASSERT_EQ(InitVariables(1), 0);
    EXPECT_STREQ(ReadString(1002, 1), "local");
    EXPECT_EQ(FindVariable(1003)->mType, 0);
}

TEST_F(VariableStoreTest, DamagedVariableFiles) {
    Bytes good = VariableFile({{1, 1, 0, 1000, 1, {3}, 5}, {1, 1, 0, 1001, 3, {}, 0, 0, Str("x")}});
    EXPECT_EQ(ParseVariableFile(Bytes(good.begin(), good.end() - 1)), -1);
    // Nine dimensions of 1 still make one element, so it is their number that is refused and not
    // the size.
    Bytes dims = VariableFile({{1, 1, 0, 1000, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 5}});
    EXPECT_EQ(ParseVariableFile(dims), -1);
    Bytes type = VariableFile({{1, 1, 0, 1000, 4, {}, 5}});
    EXPECT_EQ(ParseVariableFile(type), -1);
    EXPECT_EQ(Reports(), (std::vector<int32_t>{901040, 901040, 901040}));
    // A number outside the store stops every application of the file.
    ASSERT_EQ(ParseVariableFile(VariableFile({{1, 1, 0, 5000, 1, {}, 5}})), 0);
    EXPECT_EQ(InitVariables(-1), -1);
    EXPECT_EQ(Reports(), std::vector<int32_t>{900070});
}

}  // namespace

/*
 * Checks label lookup by building small label files in memory, parsing them and searching the
 * result by name. Lookups read the state left by the latest parse, so a patched file must be
 * parsed again before it has an effect. Damaged files are good ones with bytes changed or cut off.
 */
#include "script/label_index.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/murmur_hash2.h"
#include "kbn_fixture.h"
#include "script/state.h"

namespace {

class LabelIndexTest : public ScriptFixture {
protected:
    int32_t Find(const std::string& name) { return FindLabel(name.data(), name.size()); }
};

// Two names whose hashes share the top byte, so both sit in one bucket.
std::pair<std::string, std::string> SameBucketNames() {
    // The search must end: 257 consecutive names cannot fill 256 buckets without a repeat, so some
    // pair at most 256 apart, within the 399 tried, matches.
    for (int i = 0;; ++i)
        for (int j = i + 1; j < i + 400; ++j) {
            std::string a = "L" + std::to_string(i), b = "L" + std::to_string(j);
            if ((MurmurHash2(a) >> 24) == (MurmurHash2(b) >> 24)) return {a, b};
        }
}

TEST_F(LabelIndexTest, FindsLabelsAndTheirPositions) {
    ASSERT_EQ(ParseLabelFile(LabelFile({{"SYSTEM_START", 3, 1, 2, 1}, {"abc", 7}, {"abcde", 9}, {"x", 1}})), 0);
    int32_t i = Find("SYSTEM_START");
    ASSERT_GE(i, 0);
    EXPECT_EQ(LabelAt(i)->mCommandIndex, 3);
    EXPECT_EQ(LabelAt(i)->mScript, 1);
    EXPECT_EQ(LabelAt(i)->mBlockDepth, 2);
    EXPECT_EQ(LabelAt(i)->mLoopDepth, 1);
    EXPECT_EQ(LabelAt(Find("abcde"))->mCommandIndex, 9);  // 1-byte tail of the hash
    EXPECT_EQ(Find("abcd"), -1);
    EXPECT_EQ(LabelAt(4), nullptr);
}

TEST_F(LabelIndexTest, MissInAPopulatedBucketAndFirstIndexBeyondTheTable) {
    auto [present, absent] = SameBucketNames();
    Bytes file = LabelFile({{present, 5}, {"other", 6}});
    ASSERT_EQ(ParseLabelFile(file), 0);
    EXPECT_GE(Find(present), 0);
    EXPECT_EQ(Find(absent), -1);
    // A first-index entry not below K ends every lookup of that bucket at once.
    uint32_t bucket = MurmurHash2(present) >> 24;
    ASSERT_NE(bucket, 0u);  // entry 0 is forced to 0 on load
    // The first-index table starts at byte 12 with four bytes a bucket. The little-endian value
    // written is 2, equal to the label count and so one past the last index.
    for (int k = 0; k < 4; ++k) file[12 + 4 * bucket + k] = k == 0 ? 2 : 0;
    ASSERT_EQ(ParseLabelFile(file), 0);
    EXPECT_EQ(Find(present), -1);
    file[12 + 4 * bucket + 3] = 0x80;  // negative
    ASSERT_EQ(ParseLabelFile(file), 0);
    EXPECT_EQ(Find(present), -1);
}

TEST_F(LabelIndexTest, RecordsPastTheEndAreRefused) {
    Bytes file = LabelFile({{"abc", 1}, {"def", 2}});
    EXPECT_EQ(ParseLabelFile(Bytes(file.begin(), file.end() - 1)), -1);
    Bytes bigCount = file;
    // Byte 8 is the low byte of the label count: the header now claims three records where two are
    // stored.
    bigCount[8] = 3;
    EXPECT_EQ(ParseLabelFile(bigCount), -1);
    // 500 bytes end inside the first-index table, where bucket 255 takes bytes 1032 to 1035.
    EXPECT_EQ(ParseLabelFile(Bytes(file.begin(), file.begin() + 500)), -1);
    EXPECT_EQ(Reports(), (std::vector<int32_t>{901040, 901040, 901040}));
}

}  // namespace

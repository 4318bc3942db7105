#include "common/murmur_hash2.h"

#include <gtest/gtest.h>

// Values of the published 32-bit algorithm with seed 0, cross-checked with an independent
// implementation; "a".."abcd" cover the tail lengths 1, 2, 3 and 0.
TEST(MurmurHash2, MatchesTheReferenceValues) {
    struct Case {
        const char* text;
        uint32_t hash;
    };
    const Case cases[] = {
        {"", 0x00000000u},      {"a", 0x92685f5eu},       {"ab", 0x1aa14063u},
        {"abc", 0x13577c9bu},   {"abcd", 0x26873021u},    {"abcde", 0x5f09a8deu},
        {"ksbin\\kscfg.kbn", 0x8434e61eu},
        {"The quick brown fox jumps over the lazy dog", 0x212729d0u},
    };
    for (const auto& c : cases) EXPECT_EQ(MurmurHash2(c.text), c.hash) << '"' << c.text << '"';
}

TEST(MurmurHash2, SeedChangesTheHash) { EXPECT_EQ(MurmurHash2("abc", 3, 1), 0x60a4fcc1u); }

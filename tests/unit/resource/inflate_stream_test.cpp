/*
 * Runs each input through zlib's uncompress() and through InflateZlibStream with the same
 * capacity, and requires the same status from both. No expected status is written down in the
 * table: ZlibStatus works it out for each case. The inputs are one compressed sample, damaged or
 * cut in various ways, and a few tiny streams.
 */
#include "resource/inflate_stream.h"

#include <zlib.h>

#include "resource_fixture.h"

namespace {

// What zlib's uncompress() says about the same input, in our terms.
InflateStatus ZlibStatus(const std::vector<uint8_t>& in, size_t capacity, size_t& produced) {
    // The extra byte gives zlib a real buffer even at capacity 0; it is never offered to zlib,
    // which is told the plain capacity.
    std::vector<uint8_t> out(capacity + 1);
    uLongf size = static_cast<uLongf>(capacity);
    int rc = uncompress(out.data(), &size, in.data(), static_cast<uLong>(in.size()));
    // uncompress() takes the capacity in size and overwrites it with the number of bytes written.
    produced = size;
    switch (rc) {
        case Z_OK: return InflateStatus::kOk;
        case Z_BUF_ERROR: return InflateStatus::kBufferError;
        case Z_DATA_ERROR: return InflateStatus::kDataError;
        default: return InflateStatus::kOtherError;
    }
}

std::vector<uint8_t> Compressed(const std::vector<uint8_t>& data) {
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<uint8_t> out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 6), Z_OK);
    out.resize(size);
    return out;
}

// The inflater keeps zlib's outcomes, which the pack reader maps to repair and to its errors.
TEST(InflateStream, OutcomesMatchZlib) {
    const std::vector<uint8_t> data = SampleBytes(50000, 9);
    const std::vector<uint8_t> stream = Compressed(data);
    struct Case {
        const char* mWhat;
        std::vector<uint8_t> mIn;
        size_t mCapacity;
    };
    std::vector<Case> cases = {
        {"exact size", stream, data.size()},
        {"larger buffer", stream, data.size() + 100},
        {"smaller buffer", stream, data.size() - 1},
        {"empty buffer", stream, 0},
        {"truncated stream", {stream.begin(), stream.begin() + static_cast<long>(stream.size() / 2)}, data.size()},
        {"no checksum", {stream.begin(), stream.end() - 4}, data.size()},
        {"empty input", {}, data.size()},
        {"bad header", stream, data.size()},
        {"flipped checksum", stream, data.size()},
        {"trailing bytes", stream, data.size()},
        {"empty stream", Compressed({}), 0},
        {"one byte into no room", Compressed({7}), 0},
        {"two bytes into no room", Compressed({7, 8}), 0},
        {"preset dictionary flag", stream, data.size()},
    };
    // These indexes are positions in the table above, so a row added or moved before them makes
    // the edits hit the wrong cases.
    cases[7].mIn[0] ^= 0x01;
    cases[8].mIn.back() ^= 0xFF;
    cases[9].mIn.insert(cases[9].mIn.end(), {1, 2, 3});
    cases[13].mIn[1] |= 0x20;
    // Flips one bit in every 97th byte from byte 10 on, so that the damage lands in different
    // parts of the stream, each time in a fresh copy.
    for (size_t k = 10; k < stream.size(); k += 97) {
        Case flipped{"flipped byte", stream, data.size()};
        flipped.mIn[k] ^= 0x10;
        cases.push_back(flipped);
    }
    for (const Case& c : cases) {
        size_t zlibProduced = 0;
        InflateStatus expected = ZlibStatus(c.mIn, c.mCapacity, zlibProduced);
        std::vector<uint8_t> out(c.mCapacity);
        size_t produced = 0;
        EXPECT_EQ(InflateZlibStream(c.mIn, out, produced), expected) << c.mWhat;
        // The length and the bytes are compared only on success; after a failure just the status
        // has to agree.
        if (expected == InflateStatus::kOk) {
            EXPECT_EQ(produced, zlibProduced) << c.mWhat;
            EXPECT_TRUE(std::equal(out.begin(), out.begin() + static_cast<long>(produced), data.begin())) << c.mWhat;
        }
    }
}

}  // namespace

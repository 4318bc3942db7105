/*
 * Runs a bounds-checked little-endian cursor over small byte arrays and compares the values,
 * position and failure state it reports. A failure sticks to the reader, so a test that needs a
 * working one after a refused call builds a new reader over the same bytes. The last test covers
 * the free function that reads at an absolute offset and keeps no cursor.
 */
#include "common/byte_reader.h"

#include <gtest/gtest.h>

#include <array>

TEST(ByteReader, ReadsLittleEndianValuesInOrder) {
    const std::array<uint8_t, 15> bytes = {0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xEF,
                                           0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01};
    ByteReader r(bytes);
    EXPECT_EQ(r.U8(), 0x01);
    EXPECT_EQ(r.U16(), 0x1234);
    EXPECT_EQ(r.U32(), 0x12345678u);
    EXPECT_EQ(r.U64(), 0x0123456789ABCDEFull);
    EXPECT_TRUE(r.Ok());
    EXPECT_TRUE(r.AtEnd());
}

TEST(ByteReader, ReadPastEndFailsStickyAndReturnsZero) {
    const std::array<uint8_t, 3> bytes = {1, 2, 3};
    ByteReader r(bytes);
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_TRUE(r.Failed());
    // A refused read consumes nothing: four bytes were asked of three, and the position stays at
    // 0.
    EXPECT_EQ(r.Position(), 0u);
    // Once failed, even reads that would fit answer zero.
    EXPECT_EQ(r.U8(), 0u);
    EXPECT_TRUE(r.Take(1).empty());
}

TEST(ByteReader, SeekSkipAndTakeStayInsideTheSpan) {
    const std::array<uint8_t, 4> bytes = {9, 8, 7, 6};
    ByteReader r(bytes);
    EXPECT_TRUE(r.Seek(4));
    EXPECT_TRUE(r.AtEnd());
    // Seek accepts the size itself, here 4, as the end position; 5 is the first offset refused.
    EXPECT_FALSE(r.Seek(5));
    ByteReader s(bytes);
    EXPECT_FALSE(s.Skip(size_t(-1)));
    ByteReader t(bytes);
    auto part = t.Take(3);
    ASSERT_EQ(part.size(), 3u);
    EXPECT_EQ(part[2], 7);
    EXPECT_TRUE(t.Take(2).empty());
    EXPECT_TRUE(t.Failed());
}

TEST(ByteReader, CStringNeedsItsTerminator) {
    const std::array<uint8_t, 6> bytes = {'a', 'b', 0, 'c', 'd', 'e'};
    ByteReader r(bytes);
    EXPECT_EQ(r.CString(), "ab");
    // The first call also consumed the zero, so this one starts at 'c' and finds no terminator
    // before the end.
    EXPECT_TRUE(r.CString().empty());
    EXPECT_TRUE(r.Failed());
    ByteReader empty(std::span<const uint8_t>{});
    EXPECT_TRUE(empty.CString().empty());
    EXPECT_TRUE(empty.Failed());
}

TEST(ByteReader, SubReaderCoversOnlyItsPart) {
    const std::array<uint8_t, 5> bytes = {1, 2, 3, 4, 5};
    ByteReader r(bytes);
    r.U8();
    ByteReader sub = r.Sub(2);
    EXPECT_EQ(sub.U16(), 0x0302);
    EXPECT_EQ(sub.U8(), 0);
    EXPECT_TRUE(sub.Failed());
    // Sub moved the parent past bytes 2 and 3, so its next value is 4, and the failure in the
    // sub-reader does not spread to it.
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(r.U8(), 4);
    EXPECT_TRUE(r.Sub(9).Failed());
}

TEST(ByteReader, AbsoluteReadsCheckOffsetAndWidth) {
    const std::array<uint8_t, 6> bytes = {0, 0, 0x44, 0x33, 0x22, 0x11};
    uint32_t v = 7;
    EXPECT_TRUE(ReadLe32At(bytes, 2, v));
    EXPECT_EQ(v, 0x11223344u);
    EXPECT_FALSE(ReadLe32At(bytes, 3, v));
    // size_t(-2) + 4 wraps round to 2, so a bound check on that sum would wrongly pass. A refused
    // read also leaves v as it was.
    EXPECT_FALSE(ReadLe32At(bytes, size_t(-2), v));
    EXPECT_EQ(v, 0x11223344u);
}

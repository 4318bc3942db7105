/*
 * Checks the pack format's encoders against its parsers: what one side writes, the other must read
 * back unchanged, and input that is too short must be refused. The three tests cover the codes for
 * name lengths, the directory record and the archive header, all in memory without an archive on
 * disk.
 */
#include "resource/pack_format.h"

#include <set>

#include "common/format_keys.h"
#include "resource_fixture.h"

namespace {

TEST(PackFormat, NameLengthCodesCoverEveryLengthOnce) {
    // 256 distinct byte values mean that no code is used twice, which is what makes each length
    // recoverable from its code.
    std::set<uint8_t> values(kPackNameLengthTable.begin(), kPackNameLengthTable.end());
    EXPECT_EQ(values.size(), 256u);
    for (unsigned length = 0; length < 256; ++length)
        EXPECT_EQ(PackNameLength(PackNameLengthCode(static_cast<uint8_t>(length))), length);
}

TEST(PackFormat, RecordsRoundTripAndStoreTheNameInverted) {
    PackRecord record;
    record.mHash = 0x12345678;
    record.mName = "ksbin\\kscfg.kbn";
    record.mType = 0;
    // The position uses all eight bytes with different values, so a truncation to 32 bits or a
    // swapped byte order would show.
    record.mData = {kPackZlib, 1000, 400, 0x1122334455667788ull, 0xCAFEBABE};
    std::vector<uint8_t> bytes;
    AppendPackRecord(bytes, record);
    ASSERT_EQ(bytes.size(), kPackRecordFixedSize + record.mName.size());
    // Five bytes come before the name. Each of its bytes is stored inverted, so 'k', 0x6B, appears
    // as 0x94.
    EXPECT_EQ(bytes[5], static_cast<uint8_t>(~'k'));

    ByteReader r(bytes);
    PackRecord back;
    ASSERT_TRUE(ReadPackRecord(r, back));
    // The reader must stop exactly behind the record, because the next record of a directory would
    // start there.
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(back.mHash, record.mHash);
    EXPECT_EQ(back.mName, record.mName);
    EXPECT_EQ(back.mData.mCompression, kPackZlib);
    EXPECT_EQ(back.mData.mUncompressedSize, 1000u);
    EXPECT_EQ(back.mData.mStoredSize, 400u);
    EXPECT_EQ(back.mData.mDataPos, 0x1122334455667788ull);
    EXPECT_EQ(back.mData.mChecksum, 0xCAFEBABEu);

    // Every shorter span fails, without reading past it (checked by the sanitizers).
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        std::vector<uint8_t> shortBytes(bytes.begin(), bytes.begin() + static_cast<long>(cut));
        ByteReader s(shortBytes);
        EXPECT_FALSE(ReadPackRecord(s, back)) << cut;
    }
}

TEST(PackFormat, HeadersNeedTheMagicAndTheirSixteenFieldBytes) {
    std::vector<uint8_t> header = EncodePackHeader({234, 7, 99});
    PackHeader back;
    ASSERT_TRUE(ParsePackHeader(header, back));
    EXPECT_EQ(back.mVersion, 234u);
    EXPECT_EQ(back.mEntryCount, 7u);
    EXPECT_EQ(back.mDirectorySize, 99u);
    // Sixteen bytes are enough to parse, even if the encoded header is longer; one byte less is
    // refused.
    EXPECT_TRUE(ParsePackHeader(std::span<const uint8_t>(header).first(16), back));
    EXPECT_FALSE(ParsePackHeader(std::span<const uint8_t>(header).first(15), back));
    // Byte 3 belongs to the magic, so changing it alone is enough for the header to be rejected.
    header[3] = 1;
    EXPECT_FALSE(HasPackMagic(header));
}

}  // namespace

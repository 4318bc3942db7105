/*
 * Groups labels into 256 buckets by hash and serializes the result. The writer emits the records
 * and the index exactly as it gets them, so records changed after building need a new index.
 */
#include "label_file.h"

#include <algorithm>

#include "byte_writer.h"
#include "common/murmur_hash2.h"

namespace kbnwrite {

// Sorting, indexing and writing all take the hash from here, so a label with a preset hash lands
// in the bucket that its written hash names.
uint32_t LabelHash(const LabelRecord& record) { return record.mHash.value_or(MurmurHash2(record.mName)); }

LabelFileData BuildLabelFile(std::vector<LabelRecord> labels) {
    std::stable_sort(labels.begin(), labels.end(), [](const LabelRecord& a, const LabelRecord& b) {
        return (LabelHash(a) >> 24) < (LabelHash(b) >> 24);
    });
    LabelFileData data;
    int32_t count = static_cast<int32_t>(labels.size());
    data.mFirstIndex.fill(count);
    // Runs backwards so that the lowest index in a bucket is stored last and stays. With top bytes
    // 5, 5, 9, entry 9 becomes 2, entry 5 becomes 1 and then 0, and the other entries keep 3.
    for (int32_t i = count - 1; i >= 0; --i) data.mFirstIndex[LabelHash(labels[static_cast<size_t>(i)]) >> 24] = i;
    data.mRecords = std::move(labels);
    return data;
}

std::vector<uint8_t> WriteLabelFile(const LabelFileData& data) {
    ByteWriter out;
    out.Bytes(data.mTag);
    out.I32(data.mCount.value_or(static_cast<int32_t>(data.mRecords.size())));
    for (int32_t first : data.mFirstIndex) out.I32(first);
    for (const LabelRecord& record : data.mRecords) {
        out.U8(static_cast<uint8_t>(record.mName.size()));
        out.Text(record.mName);
        out.U32(LabelHash(record));
        out.I32(record.mCommand);
        out.U16(record.mScript);
        out.U8(record.mBlockDepth);
        out.U8(record.mLoopDepth);
    }
    return out.Take();
}

}  // namespace kbnwrite

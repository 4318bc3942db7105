/*
 * Serializes variable declarations one after another. Each record has a fixed start, then its
 * dimension sizes, then an initial value whose form depends on the type, so a reader must decode
 * one record to find the next.
 */
#include "variable_file.h"

#include "byte_writer.h"

namespace kbnwrite {

std::vector<uint8_t> WriteVariableFile(const VariableFileData& data) {
    ByteWriter out;
    out.Bytes(data.mTag);
    out.U16(data.mCount.value_or(static_cast<uint16_t>(data.mRecords.size())));
    for (const VariableRecord& record : data.mRecords) {
        out.I8(record.mScope);
        out.U8(record.mCategory);
        out.U16(record.mScript);
        out.U16(record.mNumber);
        out.U8(record.mType);
        out.U8(record.mDimCount.value_or(static_cast<uint8_t>(record.mDims.size())));
        // An integer with two dimensions takes 24 bytes: 8 fixed, 4 for each size and 8 for the
        // value.
        for (uint32_t size : record.mDims) out.U32(size);
        // A type other than these three gets no initial value, and its record ends after the
        // dimensions.
        if (record.mType == kbn::kTypeInt) {
            out.I64(record.mInt);
        } else if (record.mType == kbn::kTypeReal) {
            out.F64(record.mReal);
        } else if (record.mType == kbn::kTypeString) {
            out.U16(record.mStringLength.value_or(static_cast<uint16_t>(record.mStringExpression.size())));
            out.Bytes(record.mStringExpression);
        }
    }
    return out.Take();
}

}  // namespace kbnwrite

/*
 * Writes the tag and the entry count, pads to the fixed header size, then appends number and text
 * pairs back to back.
 */
#include "error_table_file.h"

#include "byte_writer.h"
#include "common/kbn_layout.h"

namespace kbnwrite {

std::vector<uint8_t> WriteErrorTableFile(const ErrorTableData& data) {
    ByteWriter out;
    out.Bytes(data.mTag);
    // The override changes the stored count, not the entries written.
    out.I32(data.mCount.value_or(static_cast<int32_t>(data.mEntries.size())));
    out.Zeros(kbn::kErrorTableHeaderSize - out.Size());
    for (const ErrorTableEntry& entry : data.mEntries) {
        out.I32(entry.mNumber);
        out.CString(entry.mText);
    }
    return out.Take();
}

}  // namespace kbnwrite

/*
 * Writes two small files: the script set, which is a fixed run of 16 bytes, and the script list,
 * whose records vary in length with the script names.
 */
#include "script_set_file.h"

#include "byte_writer.h"

namespace kbnwrite {

std::vector<uint8_t> WriteScriptSetFile(const ScriptSetData& data) {
    ByteWriter out;
    out.Bytes(kScriptSetTag);
    out.I32(data.mVersion);
    out.I32(data.mHighestVariable);
    out.I32(data.mPublishedCount);
    return out.Take();
}

std::vector<uint8_t> WriteScriptListFile(const ScriptListData& data) {
    ByteWriter out;
    out.Bytes(data.mTag);
    out.I32(data.mCount.value_or(static_cast<int32_t>(data.mEntries.size())));
    for (const ScriptListEntry& entry : data.mEntries) {
        out.I32(entry.mNumber);
        out.I32(entry.mNameLength.value_or(static_cast<int32_t>(entry.mName.size())));
        out.Text(entry.mName);
        // The gap is measured from the end of the name, so the value's position within a record
        // shifts with the name length.
        out.Zeros(kbn::kScriptRecordValueAfterName);
        out.I32(entry.mValue);
    }
    return out.Take();
}

}  // namespace kbnwrite

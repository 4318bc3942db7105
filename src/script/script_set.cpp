/*
 * Turns the bytes of two data files into the script machine's globals. The first file is checked
 * for its version and sizes the variable store; the second is gathered into local tables that
 * replace the global ones only after its last record has parsed. A bad list therefore leaves the
 * former list in place, though the store made by the first file stays.
 */
#include "script/script_set.h"

#include "common/byte_reader.h"
#include "core/error_report.h"
#include "resource/data_file.h"
#include "script/state.h"

namespace {

int Damaged(const char* name) {
    ReportErrorF(901040, true, {name});
    return -1;
}

}  // namespace

int ParseScriptSetFile(const std::vector<uint8_t>& file) {
    ByteReader r(file);
    r.Seek(kbn::kScriptSetVersionOffset);
    int32_t version = r.I32();
    int32_t highest = r.I32();
    int32_t count = r.I32();
    if (!r.Ok()) return Damaged(kbn::kScriptSetName);
    if (version != kbn::kEngineVersion) {
        ReportError(105000, true);
        return -1;
    }
    // Variable numbers are 16-bit wherever the compiled data names them.
    if (highest < 0 || highest > 0xFFFF) return Damaged(kbn::kScriptSetName);
    // The highest number is itself valid, hence the + 1: 0 gives one variable, 0xFFFF gives 65536.
    CreateVariableStore(static_cast<uint32_t>(highest) + 1);
    g_ScriptSetCount = count;
    return 0;
}

int ParseScriptList(const std::vector<uint8_t>& file) {
    ByteReader r(file);
    r.Seek(kbn::kScriptListCountOffset);
    int32_t count = r.I32();
    // Bounding the count by the bytes that are left comes before the vectors are sized, so a
    // damaged count cannot ask for a huge allocation.
    if (!r.Ok() || count < 0 || static_cast<size_t>(count) > r.Remaining() / kbn::kScriptRecordFixedSize)
        return Damaged(kbn::kScriptListName);
    size_t s = static_cast<size_t>(count);
    std::vector<std::string> names(s);
    std::vector<int32_t> values(s, 0);
    for (size_t i = 0; i < s; ++i) {
        int32_t number = r.I32();
        int32_t length = r.I32();
        if (!r.Ok() || length < 0) return Damaged(kbn::kScriptListName);
        std::span<const uint8_t> name = r.Take(static_cast<size_t>(length));
        r.Skip(kbn::kScriptRecordValueAfterName);
        int32_t value = r.I32();
        if (!r.Ok()) return Damaged(kbn::kScriptListName);
        if (number < 0 || number >= count) {
            ReportError(901030, true);
            return -1;
        }
        // Names are filed by script number but values by record position. If the first record
        // carries number 2, its name goes to names[2] and its value to values[0]. A repeated
        // number overwrites the earlier name and leaves some other number nameless.
        names[static_cast<size_t>(number)].assign(name.begin(), name.end());
        values[i] = value;
    }
    g_ScriptNames = std::move(names);
    g_ScriptValues = std::move(values);
    // Clearing first matters: resize alone would keep images of the former list in the slots that
    // remain.
    g_ScriptImages.clear();
    g_ScriptImages.resize(s);
    g_ScriptListLoaded = true;
    return 0;
}

int ReadScriptSet() {
    std::vector<uint8_t> file;
    if (ReadDataFile(kbn::kScriptSetName, file) != 0) return -1;
    if (ParseScriptSetFile(file) != 0) return -1;
    if (ReadDataFile(kbn::kScriptListName, file) != 0) return -1;
    return ParseScriptList(file);
}

uint32_t ScriptCount() { return static_cast<uint32_t>(g_ScriptNames.size()); }

std::string_view ScriptSourceName(uint32_t scriptNumber) {
    return scriptNumber < g_ScriptNames.size() ? std::string_view(g_ScriptNames[scriptNumber]) : std::string_view{};
}

int32_t ScriptListValue(uint32_t ordinal) {
    return ordinal < g_ScriptValues.size() ? g_ScriptValues[ordinal] : 0;
}

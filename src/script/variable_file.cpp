/*
 * Turns the variable file into checked records and declares variables from them. ParseVariableFile
 * must succeed before InitVariables has anything to apply. It fills two globals that belong
 * together: the raw bytes in g_VariableFile and the records in g_VariableRecords, whose string
 * initialisers are only offsets into those bytes. InitVariables picks the records for one pass,
 * and DeclareFromRecord hands each to the variable store, evaluating a string's expression at that
 * moment.
 */
#include "script/variable_file.h"

#include <bit>
#include <utility>

#include "common/byte_reader.h"
#include "core/error_report.h"
#include "resource/data_file.h"
#include "script/expression.h"
#include "script/state.h"

// Works on locals and stores both globals at the very end, so a damaged file leaves the earlier
// bytes and records in place.
int ParseVariableFile(std::vector<uint8_t> file) {
    auto damaged = [] {
        ReportErrorF(901040, true, {kbn::kVariableFileName});
        return -1;
    };
    ByteReader r(file);
    r.Seek(kbn::kVariableCountOffset);
    uint16_t count = r.U16();
    if (!r.Ok()) return damaged();
    std::vector<VariableRecord> records(count);
    for (VariableRecord& v : records) {
        v = VariableRecord{};
        v.mScope = r.I8();
        v.mCategory = r.U8();
        v.mScript = r.U16();
        v.mNumber = r.U16();
        v.mType = r.U8();
        v.mDimCount = r.U8();
        // Must come before the loop below, which writes mDims by index and has room for
        // kMaxDimensions sizes only.
        if (v.mDimCount > kbn::kMaxDimensions) return damaged();
        for (uint8_t k = 0; k < v.mDimCount; ++k) v.mDims[k] = r.I32();
        switch (v.mType) {
            case kbn::kTypeInt: v.mInt = r.I64(); break;
            case kbn::kTypeReal: v.mReal = std::bit_cast<double>(r.U64()); break;
            case kbn::kTypeString:
                v.mExprLength = r.U16();
                // Taken after the length field is read, so it points at the first byte of the
                // expression; the bytes themselves are skipped, not copied.
                v.mExprOffset = static_cast<uint32_t>(r.Position());
                r.Skip(v.mExprLength);
                break;
            default: return damaged();
        }
        if (!r.Ok()) return damaged();
    }
    // The offsets count from the start of the file, so they stay valid when the vector moves.
    g_VariableFile = std::move(file);
    g_VariableRecords = std::move(records);
    return 0;
}

int LoadVariableFile() {
    std::vector<uint8_t> file;
    if (ReadDataFile(kbn::kVariableFileName, file) != 0) return -1;
    return ParseVariableFile(std::move(file));
}

int InitVariables(int32_t scriptNumber) {
    for (const VariableRecord& v : g_VariableRecords) {
        // Checked for every record reached, even one the pass would skip. Records before the bad
        // one are already declared by then.
        if (v.mNumber >= VariableCount()) {
            ReportError(900070, true);
            return -1;
        }
        // With scriptNumber 5, a script-local record of script 5 applies and one of script 6 does
        // not; any negative number selects the global and kept scopes.
        bool applies = scriptNumber < 0 ? (v.mScope == kbn::kScopeGlobal || v.mScope == kbn::kScopeKept)
                                        : (v.mScope == kbn::kScopeScriptLocal && v.mScript == scriptNumber);
        if (!applies) continue;
        if (DeclareFromRecord(v) != 0) return -1;
    }
    return 0;
}

int DeclareFromRecord(const VariableRecord& v) {
    // Has to precede the Declare calls, which compute the element count from the dimensions stored
    // here.
    SetVariableShape(v.mNumber, v.mCategory, v.mType, v.mDims.data(), v.mDimCount);
    switch (v.mType) {
        case kbn::kTypeInt: return DeclareInt(v.mNumber, v.mInt);
        case kbn::kTypeReal: return DeclareReal(v.mNumber, v.mReal);
        // Only strings get here from a parsed file, since the parser rejects other types. The
        // expression source is cleared before the result is looked at, so it is reset on failure
        // too.
        default: {
            std::string text;
            SetExpressionSource(kbn::kVariableFileName);
            bool ok = EvalString(kbn::kExprStringInt, text, g_VariableFile.data() + v.mExprOffset, v.mExprLength);
            SetExpressionSource({});
            return ok ? DeclareString(v.mNumber, text.data(), text.size()) : -1;
        }
    }
}

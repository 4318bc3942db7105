/*
 * Answers one question about a variable each time the command runs and stores the answer as a
 * number in a target argument. VarInfoCommand fetches the arguments, looks up the source variable
 * and walks kQueries until it meets a selector argument that was given; that one query computes
 * the value. The queries read their operands from the fetched arguments, so the fetch has to come
 * first. A query that returns false ends the command before anything is written.
 */
#include "commands/var_info_command.h"

#include <cstring>

#include "common/sjis.h"
#include "common/sjis_text.h"
#include "core/error_report.h"
#include "script/argument_fetch.h"
#include "script/command_table.h"
#include "script/current_command.h"
#include "script/expression.h"
#include "script/variable_store.h"

namespace {

// These are argument ids. For the selectors only their presence counts, while 15 to 18 carry the
// operands of the search.
constexpr uint32_t kSlotVarInfo = 101;
constexpr uint32_t kSource = 0, kTarget = 1;
constexpr uint32_t kFirstByteKind = 3, kFirstDimension = 5, kLastDimension = 12;
constexpr uint32_t kFindInt = 15, kFindReal = 16, kFindText = 17, kFindFrom = 18;

// One query; the value to write, or false after a report.
using Query = bool (*)(const VariableEntry& source, const ArgumentTarget& at, int64_t& out);

bool Type(const VariableEntry& s, const ArgumentTarget&, int64_t& out) {
    out = s.mType;
    return true;
}

// A null or empty text has no first byte to classify, so it is reported and the target stays as it
// was.
bool FirstByteKind(const VariableEntry&, const ArgumentTarget& at, int64_t& out) {
    const char* text = ReadString(at.mVariable, at.mElement);
    if (text == nullptr || text[0] == '\0') {
        ReportErrorAtF(101450, true, {CommandName(kSlotVarInfo), ArgumentName(kSlotVarInfo, kFirstByteKind)});
        return false;
    }
    // The cast keeps bytes from 0x80 up positive where char is signed, so 0x82 is tested as 130.
    out = IsSjisLeadByte(static_cast<uint8_t>(text[0])) ? 2 : 1;
    return true;
}

bool Dimensions(const VariableEntry& s, const ArgumentTarget&, int64_t& out) {
    out = s.mDimCount;
    return true;
}

// Argument 5 + K asks for entry K, so argument 12 reads entry 7, the last of eight.
template <uint32_t K>
bool DimensionSize(const VariableEntry& s, const ArgumentTarget&, int64_t& out) {
    out = s.mDims[K];
    return true;
}

bool Characters(const VariableEntry& s, const ArgumentTarget& at, int64_t& out) {
    if (s.mType != kbn::kTypeString) {
        ReportErrorAt(108220, true);
        return false;
    }
    const char* text = ReadString(at.mVariable, at.mElement);
    out = static_cast<int64_t>(SjisCharacterCount(text != nullptr ? text : ""));
    return true;
}

// The first element of the first dimension, from argument 18 on, that equals the value of
// the source's kind; -1 when none.
bool Find(const VariableEntry& s, const ArgumentTarget& at, int64_t& out) {
    // Preset so that an empty range, an unmatched value or another type still succeeds: -1 is
    // written as a normal result, not treated as a failure.
    out = -1;
    int64_t from = ArgGiven(kFindFrom) != 0 ? ArgInt(kFindFrom) : 0;
    int64_t size = s.mDimCount > 0 ? s.mDims[0] : 0;
    // With size 10, a start of -3 scans 0 to 9 and a start of 10 scans nothing. The element named
    // by the source plays no part.
    if (from < 0) from = 0;
    if (s.mType == kbn::kTypeInt) {
        int64_t wanted = ArgInt(kFindInt);
        for (int64_t i = from; i < size; ++i)
            if (ReadInt(at.mVariable, i) == wanted) return out = i, true;
    } else if (s.mType == kbn::kTypeReal) {
        // This operand arrives as an expression and is evaluated here, once, before the loop.
        std::span<const uint8_t> raw = ArgRaw(kFindReal);
        double wanted = 0.0;
        if (!EvalReal(ArgType(kFindReal), raw.data(), raw.size(), wanted)) return false;
        // The comparison is exact, without tolerance, and a NaN matches nothing.
        for (int64_t i = from; i < size; ++i)
            if (ReadReal(at.mVariable, i) == wanted) return out = i, true;
    } else if (s.mType == kbn::kTypeString) {
        const char* wanted = ArgString(kFindText);
        for (int64_t i = from; i < size; ++i) {
            const char* text = ReadString(at.mVariable, i);
            // A null element is skipped, so it does not match even an empty wanted text.
            if (text != nullptr && std::strcmp(text, wanted) == 0) return out = i, true;
        }
    }
    return true;
}

struct VarQuery {
    uint32_t mId;
    Query mQuery;
};

// The first given selector in this order decides.
constexpr VarQuery kQueries[] = {
    {2, &Type},
    {kFirstByteKind, &FirstByteKind},
    {4, &Dimensions},
    {kFirstDimension + 0, &DimensionSize<0>},
    {kFirstDimension + 1, &DimensionSize<1>},
    {kFirstDimension + 2, &DimensionSize<2>},
    {kFirstDimension + 3, &DimensionSize<3>},
    {kFirstDimension + 4, &DimensionSize<4>},
    {kFirstDimension + 5, &DimensionSize<5>},
    {kFirstDimension + 6, &DimensionSize<6>},
    {kLastDimension, &DimensionSize<7>},
    {13, &Characters},
    {14, &Find},
};

}  // namespace

int8_t VarInfoCommand() {
    if (FetchArguments(kSlotVarInfo) != 0) return -1;
    ArgumentTarget source = ArgTarget(kSource);
    const VariableEntry* entry = FindVariable(source.mVariable);
    // An unknown variable is not an error: the command returns 0 and leaves the target alone, as
    // it does when no selector is given.
    if (entry == nullptr) return 0;
    for (const VarQuery& q : kQueries) {
        if (ArgGiven(q.mId) == 0) continue;
        int64_t value = 0;
        if (!q.mQuery(*entry, source, value)) return -1;
        WriteNumberTarget(ArgTarget(kTarget), value);
        return 0;
    }
    return 0;
}

// The variable payload of a save entry as it is after unpacking, on arbitrary bytes: restored
// into whole arrays and single elements of each value type. Mutations reach the checks of the
// payload itself here (in a save file they break the zlib stream first). A payload that is
// refused leaves its target exactly as it was.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "commands/save_variables.h"
#include "core/error_report.h"
#include "fuzz_setup.h"
#include "script/variable_store.h"

namespace {

struct Target {
    uint32_t mVariable;
    int64_t mElement;
    bool mWhole;
};
constexpr Target kTargets[] = {{1000, 0, true}, {1001, 0, true},  {1002, 0, true}, {1002, 2, false},
                               {1003, 0, false}, {1001, 3, false}, {1000, 5, false}};

std::string Contents(uint32_t variable) {
    const VariableEntry* entry = FindVariable(variable);
    std::string out;
    out.append(reinterpret_cast<const char*>(entry->mInts.data()), entry->mInts.size() * 8);
    out.append(reinterpret_cast<const char*>(entry->mReals.data()), entry->mReals.size() * 8);
    for (int64_t e = 0; e < static_cast<int64_t>(entry->mStrings.size()); ++e) {
        out += ReadString(variable, e);
        out += '\0';
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ResetForFuzzing();
    InstallFuzzScriptsAndVariables();
    return 0;
}

// A restore changes its target only, so the targets' first values are all a run needs again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DeclareFuzzUserVariables();
    const std::span<const uint8_t> payload(data, size);
    for (const Target& target : kTargets) {
        const std::string before = Contents(target.mVariable);
        ResetErrorReportState();
        if (RestoreVariablePayload(payload, target.mVariable, target.mElement, target.mWhole, "fuzz.sd") != 0 &&
            Contents(target.mVariable) != before)
            std::abort();
    }
    return 0;
}

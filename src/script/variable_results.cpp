#include "script/variable_results.h"

#include "common/kbn_layout.h"
#include "script/variable_store.h"

namespace {

// Whether the variable holds values of the kind; the store reports 101140 for a write of the
// other kind, and writes nothing silently outside the variable.
bool Numeric(uint32_t variable) {
    const VariableEntry* entry = FindVariable(variable);
    return entry == nullptr || entry->mType == kbn::kTypeInt || entry->mType == kbn::kTypeReal;
}

}  // namespace

int8_t WriteNumberResult(const ArgumentTarget& target, int64_t value) {
    bool fits = Numeric(target.mVariable);
    WriteInt(target.mVariable, target.mElement, value);
    return fits ? 0 : -1;
}

int8_t WriteTextResult(const ArgumentTarget& target, std::string_view text) {
    const VariableEntry* entry = FindVariable(target.mVariable);
    bool fits = entry == nullptr || entry->mType == kbn::kTypeString;
    WriteString(target.mVariable, target.mElement, text.data(), text.size());
    return fits ? 0 : -1;
}

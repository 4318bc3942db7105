/*
 * Checks a result's kind against its target variable before the write.
 */
#include "files/target_kind.h"

#include "common/kbn_layout.h"
#include "core/error_report.h"
#include "script/variable_store.h"

bool TargetTakes(const ArgumentTarget& target, bool text) {
    const VariableEntry* entry = FindVariable(target.mVariable);
    // An integer target with text false compares false with false and passes.
    if (entry == nullptr || (entry->mType == kbn::kTypeString) == text) return true;
    ReportErrorAt(101140, true);
    return false;
}

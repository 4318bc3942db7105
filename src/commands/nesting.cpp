#include "commands/nesting.h"

#include "core/error_report.h"
#include "script/command_table.h"
#include "script/exec_context.h"

int8_t ReportNestingLimit(uint32_t openingSlot) {
    ReportErrorAtF(101600, true, {CommandName(openingSlot), CommandName(openingSlot), static_cast<int>(kNestingLimit)});
    return -1;
}

int8_t ReportUnmatched(uint32_t slot, uint32_t openingSlot) {
    ReportErrorAtF(101300, true, {CommandName(slot), CommandName(slot), CommandName(openingSlot)});
    return -1;
}

/*
 * Builds the two nesting reports by looking up the command names and handing them to Refuse, whose
 * result is returned.
 */
#include "commands/nesting.h"

#include "core/error_report.h"
#include "script/command_table.h"
#include "script/exec_context.h"

int8_t ReportNestingLimit(uint32_t openingSlot) {
    return Refuse(101600, {CommandName(openingSlot), CommandName(openingSlot), static_cast<int>(kNestingLimit)});
}

int8_t ReportUnmatched(uint32_t slot, uint32_t openingSlot) {
    return Refuse(101300, {CommandName(slot), CommandName(slot), CommandName(openingSlot)});
}

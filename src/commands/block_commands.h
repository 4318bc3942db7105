#pragma once
// IF blocks: IF (45), ELSE (11), BRANCH_END (46), IF_BREAK (47), IF_RETEST (48), IF_END (49).
// The assembler writes the else targets and end indexes into the length fields of the
// structural records.

#include <cstdint>

int8_t IfCommand();
int8_t ElseCommand();
int8_t BranchEndCommand();
int8_t IfBreakCommand();
int8_t IfRetestCommand();
int8_t IfEndCommand();

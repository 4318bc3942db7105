#pragma once
// The reports about the three per-thread stacks (open IF blocks, call levels, open loops).

#include <cstdint>

// 101600 naming the opening command of the stack twice and the limit 64; returns -1.
int8_t ReportNestingLimit(uint32_t openingSlot);
// 101300: `slot`'s name twice and the opening command's name; returns -1.
int8_t ReportUnmatched(uint32_t slot, uint32_t openingSlot);

#pragma once
// Counted loops: LOOP (56), LOOP_BREAK (57), LOOP_CONTINUE (58), LOOP_END (59).

#include <cstdint>

int8_t LoopCommand();
int8_t LoopBreakCommand();
int8_t LoopContinueCommand();
int8_t LoopEndCommand();

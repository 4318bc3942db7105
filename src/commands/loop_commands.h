#pragma once
// Counted loops: LOOP (56), LOOP_BREAK (57), LOOP_CONTINUE (58), LOOP_END (59).

#include <cstdint>

#include "script/exec_context.h"

int8_t LoopCommand();
int8_t LoopBreakCommand();
int8_t LoopContinueCommand();
int8_t LoopEndCommand();

// LOOP_END's work on the innermost of d open loops: true with another round to run from
// `body`, false when the loop has ended (and is closed).
inline bool NextRound(ExecContext& context, int32_t d, int32_t& body) {
    LoopRecord& loop = context.mLoops[static_cast<size_t>(d - 1)];
    if (loop.mCount != -1 && loop.mCounter >= loop.mCount) {
        context.mLoopDepth = static_cast<int8_t>(d - 1);
        loop.mCounter = loop.mCount = 0;
        loop.mBody = 0;
        return false;
    }
    ++loop.mCounter;
    context.mBlockDepth = static_cast<int8_t>(loop.mSavedBlockDepth);
    body = loop.mBody;
    return true;
}

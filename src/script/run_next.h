#pragma once
// A command that finishes without trouble may run the command after it itself instead of
// returning to the command loop. The loop allows a short run of such commands in a row only
// when it would do nothing between them but run the next one: no debugger hook to call, no
// debug-mode count, no pause to wait through.
//
// During such a run the context's index and the running command's index are not stored for
// every command; each executor knows its own command by its step. Whatever may read them (a
// handler, a report) is called after EnterStep, and a run that returns to the loop leaves the
// context's index at the next command. The commands that run on never report nor call out of
// the script machine, so only a quit request from another thread can arrive during a run; the
// loop sees it at the run's end, a few commands later.
//
// What an executor cannot do it leaves to the command's handler from the start of the
// command (RunHandler), so the handler reports as it always does.

#include "script/exec_context.h"
#include "script/state.h"

// The index of the command a step belongs to.
inline int32_t StepIndex(const ExecContext& context, const CommandStep& step) {
    return static_cast<int32_t>(&step - context.mImage.mSteps);
}

// Makes the step's command the running one, as the loop does before it runs a command.
inline void EnterStep(ExecContext& context, const CommandStep& step) {
    int32_t i = StepIndex(context, step);
    context.mCommandIndex = i + 1;
    g_CurrentCommandIndex = i;
}

// Ends a run: the loop goes on at `index`.
inline int8_t BackToLoop(ExecContext& context, const CommandStep& step, int32_t index) {
    g_CurrentCommandIndex = StepIndex(context, step);
    context.mCommandIndex = index;
    return 0;
}

// After the command of `step` (result 0), when the next command in order follows: runs it
// while `runs` allows, or returns 0 for the loop to run it. After a script's last command
// comes the step that reports running past it.
inline int8_t RunFollowing(ExecContext& context, CommandStep& step, uint32_t runs) {
    CommandStep& next = (&step)[1];
    if (runs == 0) [[unlikely]]
        return BackToLoop(context, step, StepIndex(context, next));
    return next.mRun(context, next, runs - 1);
}

// After the command of `step` (result 0), when command `index` follows.
inline int8_t RunAt(ExecContext& context, CommandStep& step, uint32_t runs, int32_t index) {
    if (runs == 0 || static_cast<uint32_t>(index) >= static_cast<uint32_t>(context.mImage.mCommandCount)) [[unlikely]]
        return BackToLoop(context, step, index);
    CommandStep& next = context.mImage.mSteps[index];
    return next.mRun(context, next, runs - 1);
}

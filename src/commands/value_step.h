#pragma once
// The two executors of a command whose one prepared value decides where the thread goes on
// (IF, ELSE with a condition, LOOP): the common form read in place, and the slow path that
// lets the expression machine read the value. `Depth` is the stack the command works on,
// `InPlan` whether a plan may act at that depth, `Go` acts with the value. What neither can
// do is the command's handler's, from the start of the command.

#include <cstdint>

#include "commands/command_plan.h"
#include "script/exec_context.h"

template <int8_t ExecContext::*Depth, bool (*InPlan)(int32_t),
          int8_t (*Go)(ExecContext&, CommandStep&, uint32_t runs, int32_t depth, int64_t value)>
struct ValueStep {
    [[gnu::noinline]] static int8_t Slowly(ExecContext& context, CommandStep& step, uint32_t runs) {
        int32_t d = context.*Depth;
        int64_t value = 0;
        if (!InPlan(d) || !ReadPrepared(step.mPlan->mValue, context, value)) return RunHandler(context, step, 0);
        return Go(context, step, runs, d, value);
    }

    static int8_t Prepared(ExecContext& context, CommandStep& step, uint32_t runs) {
        const PreparedValue& value = step.mPlan->mValue;
        int32_t d = context.*Depth;
        if (!InPlan(d) || !HasForm(value)) [[unlikely]]
            return Slowly(context, step, runs);
        return Go(context, step, runs, d, ReadForm(value, context));
    }
};

#pragma once
// The plan of the running command, found with as few memory reads as possible because LET and
// IF ask for it on every run.

#include "commands/command_plan.h"
#include "commands/state.h"
#include "script/exec_context.h"
#include "script/state.h"

// The plans of a script met the first time, or of a new image for its number.
ScriptPlans& NewPlans(const ExecContext& context);

// The plan of the running command (made empty for a script image met the first time).
inline CommandPlan& CurrentPlan() {
    const ExecContext& context = *g_CurrentContext;
    ScriptPlans* plans = context.mScript < g_CommandPlans.size() ? &g_CommandPlans[context.mScript] : nullptr;
    if (plans == nullptr || plans->mArgs != context.mImage.mArgs) [[unlikely]]
        plans = &NewPlans(context);
    // The step loop has moved the index on to the next command.
    return plans->mPlans[static_cast<size_t>(context.mCommandIndex - 1)];
}

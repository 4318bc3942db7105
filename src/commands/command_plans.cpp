/*
 * Makes a script's empty plan table, one plan per command, and records the image's mArgs pointer
 * so that a later image can be told apart.
 */
#include "commands/command_plans.h"

#include "commands/state.h"
#include "script/exec_context.h"
#include "script/state.h"

ScriptPlans& NewPlans(const ExecContext& context) {
    if (g_CommandPlans.size() <= context.mScript) g_CommandPlans.resize(context.mScript + 1u);
    ScriptPlans& plans = g_CommandPlans[context.mScript];
    plans.mArgs = context.mImage.mArgs;
    plans.mPlans.assign(static_cast<size_t>(context.mImage.mCommandCount), CommandPlan{});
    return plans;
}

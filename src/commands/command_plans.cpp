/*
 * Stores a finished plan in the shared list and stamps it with the running command's index.
 */
#include "commands/command_plan.h"

#include "commands/state.h"
#include "script/exec_context.h"
#include "script/state.h"

CommandPlan& KeepPlan(CommandPlan kept) {
    CommandPlan& plan = g_CommandPlans.emplace_back(std::move(kept));
    plan.mIndex = static_cast<uint32_t>(g_CurrentCommandIndex);
    return plan;
}

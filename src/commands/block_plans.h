#pragma once
// The plans of the IF blocks: an IF or ELSE whose condition the integer programs evaluate, and
// the block ends, run without the machine and without the argument records.

#include "script/command_step.h"

void PlanIf(ExecContext& context, CommandStep& step);
void PlanElse(ExecContext& context, CommandStep& step);
void PlanBranchEnd(ExecContext& context, CommandStep& step);
void PlanIfEnd(ExecContext& context, CommandStep& step);

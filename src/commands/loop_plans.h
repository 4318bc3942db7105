#pragma once
// The plans of the loops: a LOOP whose count the integer programs evaluate, and LOOP_END, run
// without the machine and without the argument fetch.

#include "script/command_step.h"

void PlanLoop(ExecContext& context, CommandStep& step);
void PlanLoopEnd(ExecContext& context, CommandStep& step);

#pragma once
// The plans of LET: a LET into an integer variable or element, of a value the integer
// programs can evaluate, runs without the machine.

#include "script/command_step.h"

void PlanLet(ExecContext& context, CommandStep& step);

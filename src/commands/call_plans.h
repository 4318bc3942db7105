#pragma once
// The plans of GOSUB and RETURN: a call to a label resolved at load, and a return, whose
// values are integers the integer programs evaluate, run without the argument fetch.

#include "script/command_step.h"

void PlanGosub(ExecContext& context, CommandStep& step);
void PlanReturn(ExecContext& context, CommandStep& step);

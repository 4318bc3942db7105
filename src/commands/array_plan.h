#pragma once
// The plan of ARRAY's substring: a SUBSTRING of a text variable named plainly, into itself or
// another one, at a position and for a length the integer programs evaluate, runs without the
// argument fetch.

#include "script/command_step.h"

void PlanArray(ExecContext& context, CommandStep& step);

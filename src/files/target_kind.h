#pragma once
// The kind check of the file commands' result writes.

#include "script/argument_fetch.h"

// Whether the target variable holds texts (`text`) or numbers (integers or reals); reports
// 101140 and answers false otherwise. A target without a variable entry passes (its write
// then does nothing).
bool TargetTakes(const ArgumentTarget& target, bool text);

#pragma once
// LET (54): assignment into a variable, an element, a call parameter or a writable system
// variable. LET reads its two records itself: the target evaluated to learn it, then the
// value. The plans of let_plan.h run the common LETs without the machine.

#include <cstdint>

int8_t LetCommand();

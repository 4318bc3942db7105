#pragma once
// LET (54): assignment into a variable, an element, a call parameter or a writable system
// variable. LET reads its two records itself.

#include <cstdint>

int8_t LetCommand();

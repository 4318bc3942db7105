#pragma once
// The declarations REAL_DIM (26), INT_DIM (51) and STR_DIM (90): the first record names the
// variable with one subscript per dimension (the sizes), the second gives every element's
// value; the declaration sets the variable's value type.

#include <cstdint>

int8_t RealDimCommand();
int8_t IntDimCommand();
int8_t StrDimCommand();

// The declaration command of a value type (slot 51, 26 or 90; 51 for any other type).
uint32_t DeclarationSlot(uint8_t type);

#pragma once
// VAR_INFO (101): facts about a variable or its element: value type, the kind of the first
// character, dimensions, the number of characters, and a search of the first dimension.

#include <cstdint>

int8_t VarInfoCommand();

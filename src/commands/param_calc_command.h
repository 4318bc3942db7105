#pragma once
// PARAM_CALC (62): a fixed layout computation from an integer array I and a real array R,
// written into R[31..34].

#include <cstdint>

int8_t ParamCalcCommand();

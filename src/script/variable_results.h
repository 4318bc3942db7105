#pragma once
// Results of the text commands written into their target variables.

#include <cstdint>
#include <string_view>

#include "script/argument_fetch.h"

// A number into a numeric or real target; a string target is 101140 (-1). An element outside
// the variable writes nothing (0).
int8_t WriteNumberResult(const ArgumentTarget& target, int64_t value);
// A text into a string target; a numeric target is 101140 (-1).
int8_t WriteTextResult(const ArgumentTarget& target, std::string_view text);

#pragma once
// The weights of a rule-steered draw: g_RuleWeightTable entry r + 1 is the weight 0..256 of the
// rule byte r; a weight of 1 or less leaves the pixel.

#include <cstdint>

// Fills g_RuleWeightTable for a rule level and vagueness: 0..256 each from a layer; LAYER_DRAW's
// rule transition passes any vagueness it is given.
void BuildRuleWeights(int32_t level, int32_t vague);

#include "graphics/rule_weights.h"

#include <algorithm>
#include <cstdint>

#include "graphics/state.h"

void BuildRuleWeights(int32_t level, int32_t vague) {
    if (vague != 256) {
        // No lower bound: a negative weight leaves its pixels, like 0 and 1. The sum is taken
        // in 64 bits, since LAYER_DRAW passes any 32-bit vagueness; a weight too negative for
        // an entry is stored as the most negative one, which leaves its pixels all the same.
        const int64_t l = level, v = vague;
        for (int64_t r = 0; r < 256; ++r) {
            const int64_t t = l * (v >> 1) + l + ((r * v) >> 1) - 128 * v;
            g_RuleWeightTable[static_cast<size_t>(r) + 1] =
                t < 256 ? static_cast<int32_t>(std::max<int64_t>(t + 1, INT32_MIN)) : 256;
        }
        return;
    }
    // A hard edge: rule bytes from 256 - level on are drawn fully, the others not at all.
    for (int32_t r = 0; r < 256; ++r) g_RuleWeightTable[static_cast<size_t>(r) + 1] = r >= 256 - level ? 256 : 0;
}

#include "graphics/rule_weights.h"
#include "graphics/state.h"

void BuildRuleWeights(int32_t level, int32_t vague) {
    if (vague != 256) {
        // No lower bound: a negative weight leaves its pixels, like 0 and 1.
        for (int32_t r = 0; r < 256; ++r) {
            int32_t t = level * (vague >> 1) + level + ((r * vague) >> 1) - 128 * vague;
            g_RuleWeightTable[static_cast<size_t>(r) + 1] = t < 256 ? t + 1 : 256;
        }
        return;
    }
    // A hard edge: rule bytes from 256 - level on are drawn fully, the others not at all.
    for (int32_t r = 0; r < 256; ++r) g_RuleWeightTable[static_cast<size_t>(r) + 1] = r >= 256 - level ? 256 : 0;
}

/*
 * Applies an assignment operator to a real target, doing 0 to 4 in floating point and passing the
 * rest to the integer version.
 */
#include "script/assignment_operators.h"

#include "script/truncate.h"

void ApplyRealOperator(uint8_t op, double& target, double value) {
    switch (op) {
        case 0: target = value; return;
        case 1: target += value; return;
        case 2: target -= value; return;
        case 3: target *= value; return;
        case 4:
            if (value != 0.0) target /= value;
            return;
        default:
            if (op < kAssignmentOperatorCount) {
                int64_t a = TruncateToInt64(target);
                // A zero divisor leaves the real as it was, not truncated.
                if (op == 5 && TruncateToInt64(value) == 0) return;
                // For operator 5, 7.9 and 2.5 become 7 and 2, and the target ends as 1.0.
                ApplyIntOperator(op, a, TruncateToInt64(value));
                target = static_cast<double>(a);
            }
            return;
    }
}

#pragma once
// The assignment operators of LET (the operator byte of its target record), on integer and on
// real targets: 0 set, 1 add, 2 subtract, 3 multiply, 4 divide, 5 remainder, 6 and, 7 or,
// 8 exclusive or. A zero divisor leaves the target unchanged; the operators 5..8 on a real
// target work on both values truncated to integers. Integer arithmetic wraps modulo 2^64, so
// the one quotient that does not fit (-2^63 / -1) is -2^63 and its remainder 0.

#include <cstdint>

inline constexpr uint8_t kAssignmentOperatorCount = 9;

// Apply operator `op` to `target`; an operator byte of 9 or more leaves it unchanged.
inline void ApplyIntOperator(uint8_t op, int64_t& target, int64_t value) {
    auto wrap = [](uint64_t v) { return static_cast<int64_t>(v); };
    uint64_t a = static_cast<uint64_t>(target), b = static_cast<uint64_t>(value);
    switch (op) {
        case 0: target = value; return;
        case 1: target = wrap(a + b); return;
        case 2: target = wrap(a - b); return;
        case 3: target = wrap(a * b); return;
        case 4:
            if (value != 0 && !(target == INT64_MIN && value == -1)) target /= value;
            return;
        case 5:
            if (value != 0) target = value == -1 ? 0 : target % value;
            return;
        case 6: target &= value; return;
        case 7: target |= value; return;
        case 8: target ^= value; return;
        default: return;
    }
}
void ApplyRealOperator(uint8_t op, double& target, double value);

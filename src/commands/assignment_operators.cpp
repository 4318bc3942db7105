/*
 * Applies an assignment operator, given by its code, to an integer or real target in place.
 * Integers go through a table indexed by the code; reals have their own arithmetic for codes 0 to
 * 4 and borrow the integer table for the rest. A code outside the table changes nothing.
 */
#include "commands/assignment_operators.h"

#include <array>

#include "script/truncate.h"

namespace {

using IntOperator = int64_t (*)(int64_t a, int64_t b);

constexpr int64_t Wrap(uint64_t v) { return static_cast<int64_t>(v); }
// The one quotient that does not fit 64 bits and is undefined in C++; Div then keeps `a`, the
// wrapped result, and Rem gives 0.
constexpr bool Overflows(int64_t a, int64_t b) { return a == INT64_MIN && b == -1; }

int64_t Set(int64_t, int64_t b) { return b; }
int64_t Add(int64_t a, int64_t b) { return Wrap(static_cast<uint64_t>(a) + static_cast<uint64_t>(b)); }
int64_t Sub(int64_t a, int64_t b) { return Wrap(static_cast<uint64_t>(a) - static_cast<uint64_t>(b)); }
int64_t Mul(int64_t a, int64_t b) { return Wrap(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }
int64_t Div(int64_t a, int64_t b) { return b == 0 ? a : Overflows(a, b) ? a : a / b; }
int64_t Rem(int64_t a, int64_t b) { return b == 0 ? a : Overflows(a, b) ? 0 : a % b; }
int64_t And(int64_t a, int64_t b) { return a & b; }
int64_t Or(int64_t a, int64_t b) { return a | b; }
int64_t Xor(int64_t a, int64_t b) { return a ^ b; }

// The order is the meaning of the codes, and ApplyRealOperator's cases must agree with it.
constexpr std::array<IntOperator, kAssignmentOperatorCount> kIntOperators = {&Set, &Add, &Sub, &Mul, &Div,
                                                                             &Rem, &And, &Or,  &Xor};

}  // namespace

void ApplyIntOperator(uint8_t op, int64_t& target, int64_t value) {
    if (op < kIntOperators.size()) target = kIntOperators[op](target, value);
}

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
            if (op < kIntOperators.size()) {
                int64_t a = TruncateToInt64(target);
                int64_t b = TruncateToInt64(value);
                // A zero divisor leaves the real as it was, not truncated.
                if ((op == 5 && b == 0)) return;
                // Remainder and the bit operators work on truncated values: 7.9 with operator 5
                // and 4.2 becomes 7 % 4, so 3.0.
                target = static_cast<double>(kIntOperators[op](a, b));
            }
            return;
    }
}

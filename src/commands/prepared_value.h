#pragma once
// A prepared integer value as the commands use it: the program, and the form that reads it in
// the current variable epoch. The forms are the shapes most values have (one operand, or two
// and an operator, the operands a constant, an integer variable or the loop counter, and the
// chains of two operators over three operands), each a function of its own, and the program of any other value that cannot fail; a value whose
// subscripts are evaluated at run time has none (its evaluation may need the machine).

#include <cstdint>
#include <span>

#include "commands/prepared_expression.h"

struct PreparedValue;
using ValueForm = int64_t (*)(const PreparedValue& value, const ExecContext& context);

struct PreparedValue {
    PreparedInt mProgram;
    // The binding of mProgram.mEpoch: the form (null: the program runs) and its operands.
    ValueForm mForm = nullptr;
    const int64_t* mLeft = nullptr;
    const int64_t* mRight = nullptr;
    // A chain (a op1 b) op2 c: the third operand and the second operator.
    const int64_t* mThird = nullptr;
    uint8_t mSecondOperator = 0;
    // How many operands of the form are read through mLeft and mRight: 1 for a value that is
    // one of them, 2 for two of them and an operator (what the commands read in place).
    uint8_t mPointers = 0;
    // The epoch in which the form reads the value (0: none does).
    uint64_t mFormEpoch = 0;
};

// The forms, kept here so that an executor that knows its value's form can read the value
// without a call.
namespace forms {

// How a form reads one operand: through a pointer (a constant, an integer variable), as a
// parameter or return value of the call level (the pointer names the place), or as the loop
// counter.
struct Pointed {
    static int64_t Get(const int64_t* p, const ExecContext&) { return *p; }
};
template <bool Parameter>
struct FrameInteger {
    static int64_t Get(const int64_t* place, const ExecContext& c) { return prepared::FrameInt<Parameter>(&c, *place); }
};
struct LoopCounter {
    static int64_t Get(const int64_t*, const ExecContext& c) {
        uint32_t depth = static_cast<uint32_t>(static_cast<int32_t>(c.mLoopDepth));
        return depth - 1u < kNestingLimit ? c.mLoops[depth - 1u].mCounter : 0;
    }
};

template <class A>
int64_t One(const PreparedValue& v, const ExecContext& c) {
    return A::Get(v.mLeft, c);
}

template <class A, class B, uint8_t Op>
int64_t Two(const PreparedValue& v, const ExecContext& c) {
    return prepared::Binary(Op, A::Get(v.mLeft, c), B::Get(v.mRight, c));
}

template <class A, class B, uint8_t Op>
int64_t Chain(const PreparedValue& v, const ExecContext& c) {
    return prepared::Binary(v.mSecondOperator, Two<A, B, Op>(v, c), *v.mThird);
}

}  // namespace forms

// PrepareInt for a value.
bool PrepareValue(std::span<const uint8_t> bytes, uint8_t type, PreparedValue& out);

// Binds the program in the current epoch and chooses the form; false when this epoch's
// evaluations need the machine.
bool BindValue(PreparedValue& value);

// Whether the form reads the value in the current epoch.
inline bool HasForm(const PreparedValue& value) { return value.mFormEpoch == g_VariableEpoch; }

// The value by its form (HasForm), a single operand read in place.
inline int64_t ReadForm(const PreparedValue& value, const ExecContext& context) {
    if (value.mPointers == 1) return *value.mLeft;
    return value.mForm(value, context);
}

// The value, bound in the current epoch: false when this evaluation needs the machine.
inline bool ReadBound(const PreparedValue& value, const ExecContext& context, int64_t& out) {
    if (value.mForm != nullptr) [[likely]] {
        out = ReadForm(value, context);
        return true;
    }
    return RunBound(value.mProgram, &context, out);
}

// Binds when the epoch has moved on, then reads.
inline bool ReadPrepared(PreparedValue& value, const ExecContext& context, int64_t& out) {
    if (value.mProgram.mEpoch != g_VariableEpoch) [[unlikely]]
        BindValue(value);
    return value.mProgram.mBound && ReadBound(value, context, out);
}

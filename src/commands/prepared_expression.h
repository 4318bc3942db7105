#pragma once
// Integer expressions prepared once for the commands that run most often: the postfix program
// is decoded into steps over plain int64 values, so an evaluation does no decoding, no opcode
// dispatch through the table and no string bookkeeping. Only what gives the expression
// machine's own result in integer arithmetic is prepared: integer and real constants,
// references, variables and array elements of number type, system variables, negation and the
// arithmetic, comparison and logical operators. Everything else (texts, conversions, the
// dereferencing variables, a damaged program) is left to the machine.
//
// The variables a program reads are resolved into the store (a pointer to the element, the
// entry of an array) once per variable epoch; a binding that finds a text variable, or a
// constant subscript outside its dimension, leaves that epoch's evaluations to the machine,
// which then reports as it always does.

#include <cstdint>
#include <span>
#include <vector>

#include "script/exec_context.h"
#include "script/state.h"
#include "script/system_variables.h"
#include "script/truncate.h"

struct PreparedStep {
    uint8_t mKind;       // what the program decoded (prepared::Kind)
    uint8_t mCount = 0;  // Element, ElementIndex: the number of subscripts
    uint8_t mRun = 0;    // what the binding made of the step (prepared::Read)
    uint32_t mVariable = 0;
    int64_t mValue = 0;            // Constant: the value; SystemVariable: its constant subscript
    const void* mBound = nullptr;  // the int64 or double read, or the entry of an element
    int64_t mElement = 0;          // a system variable's element as its reader takes it
};

struct PreparedInt {
    std::vector<PreparedStep> mSteps;
    uint16_t mDepth = 0;  // the largest stack the program needs
    uint8_t mShape = 0;   // one value, two values and an operator, or a program
    bool mBound = false;  // whether the binding of mEpoch can run
    uint64_t mEpoch = 0;
};

// Prepares the expression `bytes` of an argument of expression type `type` as EvalInt
// evaluates it: false when the machine must evaluate it. With `elementIndex` the expression
// must be one variable element (or a whole variable), and the program delivers that
// element's flat index instead of its value.
bool PrepareInt(std::span<const uint8_t> bytes, uint8_t type, bool elementIndex, PreparedInt& out);

// Resolves the program's variables in the current epoch; false when this epoch's evaluations
// need the machine.
bool BindPrepared(PreparedInt& program);

namespace prepared {

enum Kind : uint8_t {
    kConstant, kUserVariable, kSystemVariable, kElement, kElementIndex, kNegate,
    kAdd, kSub, kMul, kDiv, kMod, kEqual, kNotEqual, kGreater, kLess, kGreaterEqual, kLessEqual,
    kLogicalAnd, kLogicalOr, kBitAnd, kBitOr, kBitXor,
};

// What a step does when it runs: read a value (how the binding found it), read an element,
// negate, or apply an operator (kRunOperator + the operator's distance from kAdd).
enum Read : uint8_t {
    kReadConstant, kReadInt, kReadReal, kReadLoopCounter, kReadIntParameter, kReadIntReturn, kReadSystemInt,
    kReadSystemReal, kReadElementOfUser, kReadElementOfSystem, kReadElementIndex, kRunNegate, kRunOperator,
};

inline constexpr uint8_t kShapeProgram = 0, kShapeValue = 1, kShapeBinary = 2;

inline int64_t WrapInt(uint64_t v) { return static_cast<int64_t>(v); }

// An integer parameter (or return value) p of the thread's call level, 0 unless passed.
template <bool Parameter>
inline int64_t FrameInt(const ExecContext* c, int64_t p) {
    const CallFrame* f = c != nullptr ? FindCallFrame(*c, c->mCallDepth) : nullptr;
    if (f == nullptr) return 0;
    uint8_t count = Parameter ? f->mParamCounts[0] : f->mReturnCounts[0];
    if (p < 1 || p > count) return 0;
    return Parameter ? f->mIntParams[static_cast<size_t>(p - 1)] : f->mIntReturns[static_cast<size_t>(p - 1)];
}

// The value of a bound value step (a constant, a variable, a system variable).
inline int64_t ReadValue(const PreparedStep& s, const ExecContext* c) {
    switch (s.mRun) {
        case kReadConstant: return s.mValue;
        case kReadInt: return *static_cast<const int64_t*>(s.mBound);
        case kReadReal: return TruncateToInt64(*static_cast<const double*>(s.mBound));
        case kReadLoopCounter: {
            if (c == nullptr) return 0;
            uint32_t depth = static_cast<uint32_t>(static_cast<int32_t>(c->mLoopDepth));
            return depth - 1u < kNestingLimit ? c->mLoops[depth - 1u].mCounter : 0;
        }
        case kReadIntParameter: return FrameInt<true>(c, s.mElement);
        case kReadIntReturn: return FrameInt<false>(c, s.mElement);
        case kReadSystemInt: return ReadIntSystemVariable(s.mVariable, s.mElement);
        default: return TruncateToInt64(ReadRealSystemVariable(s.mVariable, s.mElement));
    }
}

// A binary operator of integer arithmetic, as the machine computes it.
inline int64_t Binary(uint8_t kind, int64_t a, int64_t b) {
    switch (kind) {
        case kAdd: return WrapInt(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
        case kSub: return WrapInt(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
        case kMul: return WrapInt(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
        case kDiv: return b == 0 ? 0 : b == -1 ? WrapInt(0u - static_cast<uint64_t>(a)) : a / b;
        case kMod: return (b == 0 || b == -1) ? 0 : a % b;
        case kEqual: return a == b;
        case kNotEqual: return a != b;
        case kGreater: return a > b;
        case kLess: return a < b;
        case kGreaterEqual: return a >= b;
        case kLessEqual: return a <= b;
        case kLogicalAnd: return a != 0 && b != 0;
        case kLogicalOr: return a != 0 || b != 0;
        case kBitAnd: return a & b;
        case kBitOr: return a | b;
        default: return a ^ b;
    }
}

// The programs of more than two values.
bool RunProgram(const PreparedInt& program, const ExecContext* context, int64_t& out);

}  // namespace prepared

// Runs a program bound in the current epoch for the running thread `context` (null outside a
// thread): false when this evaluation needs the machine.
inline bool RunBound(const PreparedInt& program, const ExecContext* context, int64_t& out) {
    const PreparedStep* steps = program.mSteps.data();
    if (program.mShape == prepared::kShapeValue) {
        out = prepared::ReadValue(steps[0], context);
        return true;
    }
    if (program.mShape == prepared::kShapeBinary) {
        out = prepared::Binary(steps[2].mKind, prepared::ReadValue(steps[0], context),
                               prepared::ReadValue(steps[1], context));
        return true;
    }
    return prepared::RunProgram(program, context, out);
}

// Binds when the epoch has moved on, then runs.
inline bool RunPrepared(PreparedInt& program, const ExecContext* context, int64_t& out) {
    if (program.mEpoch != g_VariableEpoch) [[unlikely]]
        BindPrepared(program);
    return program.mBound && RunBound(program, context, out);
}

#pragma once
// The stack operations of the expression machine, inline because every opcode uses them.

#include "script/expression_machine.h"
#include "script/state.h"
#include "script/truncate.h"

inline bool RealArithmetic() { return g_Expr.mRealArithmetic; }

// Opening and closing a subscript list switches between the mode's arithmetic and integers.
inline void SetSubscriptDepth(uint8_t depth) {
    g_Expr.mDepth = depth;
    g_Expr.mRealArithmetic = g_Expr.mRealMode && depth == 0;
}

inline int PushSlot(int64_t integer, double real) {
    ExpressionMachine& m = g_Expr;
    if (m.mTop >= kbn::kStackSlots) return ExprDamaged();
    m.mStr[m.mTop] = 0;
    m.mInt[m.mTop] = integer;
    m.mReal[m.mTop] = real;
    ++m.mTop;
    return 0;
}

inline int PushInt(int64_t value) { return PushSlot(value, 0.0); }
inline int PushReal(double value) { return PushSlot(0, value); }
// The integer, converted under real arithmetic.
inline int PushNumber(int64_t value) {
    return RealArithmetic() ? PushReal(static_cast<double>(value)) : PushInt(value);
}
// The real, truncated under integer arithmetic.
inline int PushNumberReal(double value) { return RealArithmetic() ? PushReal(value) : PushInt(TruncateToInt64(value)); }

// False (reported) when fewer slots are used.
inline bool NeedOperands(uint32_t count) {
    if (g_Expr.mTop >= count) return true;
    ExprDamaged();
    return false;
}

inline const std::string& TextOf(uint16_t slot) { return g_Expr.mBuffers[g_Expr.mStr[slot]]; }

#include "commands/prepared_value.h"

#include <array>
#include <utility>

using namespace prepared;
using namespace forms;

namespace {

// One value step of any other kind.
int64_t OneValue(const PreparedValue& v, const ExecContext& c) { return ReadValue(v.mProgram.mSteps[0], &c); }

// Any other value whose program cannot fail (no subscripts evaluated at run time).
int64_t Program(const PreparedValue& v, const ExecContext& c) {
    int64_t out = 0;
    RunBound(v.mProgram, &c, out);
    return out;
}

// Whether the program is (a op1 b) op2 c of three value steps.
bool IsChain(const PreparedInt& p) {
    auto value = [&](size_t i) { return p.mSteps[i].mKind < kElement; };
    auto binary = [&](size_t i) { return p.mSteps[i].mKind >= kAdd; };
    return p.mSteps.size() == 5 && value(0) && value(1) && binary(2) && value(3) && binary(4);
}

bool CannotFail(const PreparedInt& p) {
    for (const PreparedStep& s : p.mSteps)
        if (s.mKind == kElement || s.mKind == kElementIndex) return false;
    return true;
}

constexpr size_t kOperators = kBitXor - kAdd + 1;

template <class A, class B, size_t... I>
constexpr std::array<ValueForm, kOperators> TwoForms(std::index_sequence<I...>) {
    return {&Two<A, B, static_cast<uint8_t>(kAdd + I)>...};
}

constexpr auto kOperatorIndexes = std::make_index_sequence<kOperators>();

// By the operands' kinds (OperandKind: pointed, loop counter, parameter) and the operator;
// other pairs run their program.
struct TwoFormsOf {
    int mLeft;
    int mRight;
    std::array<ValueForm, kOperators> mForms;
};
constexpr TwoFormsOf kTwoForms[] = {
    {0, 0, TwoForms<Pointed, Pointed>(kOperatorIndexes)},
    {1, 0, TwoForms<LoopCounter, Pointed>(kOperatorIndexes)},
    {0, 1, TwoForms<Pointed, LoopCounter>(kOperatorIndexes)},
    {2, 2, TwoForms<FrameInteger<true>, FrameInteger<true>>(kOperatorIndexes)},
    {2, 0, TwoForms<FrameInteger<true>, Pointed>(kOperatorIndexes)},
    {0, 2, TwoForms<Pointed, FrameInteger<true>>(kOperatorIndexes)},
};

// The chains (a op1 b) op2 c of two operands of those pairs and a third read through a pointer.
template <class A, class B, size_t... I>
constexpr std::array<ValueForm, kOperators> ChainForms(std::index_sequence<I...>) {
    return {&Chain<A, B, static_cast<uint8_t>(kAdd + I)>...};
}
constexpr TwoFormsOf kChainForms[] = {
    {0, 0, ChainForms<Pointed, Pointed>(kOperatorIndexes)},
    {1, 0, ChainForms<LoopCounter, Pointed>(kOperatorIndexes)},
    {0, 1, ChainForms<Pointed, LoopCounter>(kOperatorIndexes)},
    {2, 2, ChainForms<FrameInteger<true>, FrameInteger<true>>(kOperatorIndexes)},
    {2, 0, ChainForms<FrameInteger<true>, Pointed>(kOperatorIndexes)},
    {0, 2, ChainForms<Pointed, FrameInteger<true>>(kOperatorIndexes)},
};

// What a bound value step is for a form: 0 read through a pointer (a constant or an integer
// variable), 1 the loop counter, 2 and 3 a parameter and a return value of the call level
// (the pointer names the place), -1 another kind.
int OperandKind(const PreparedStep& s, const int64_t*& pointer) {
    if (s.mRun == kReadIntParameter || s.mRun == kReadIntReturn) {
        pointer = &s.mElement;
        return s.mRun == kReadIntParameter ? 2 : 3;
    }
    if (s.mRun == kReadConstant) {
        pointer = &s.mValue;
        return 0;
    }
    if (s.mRun == kReadInt) {
        pointer = static_cast<const int64_t*>(s.mBound);
        return 0;
    }
    return s.mRun == kReadLoopCounter ? 1 : -1;
}

// The form of a bound value: one of the shapes, else its program when it cannot fail.
ValueForm ChooseForm(PreparedValue& v) {
    const PreparedInt& p = v.mProgram;
    if (p.mShape == kShapeValue) {
        int a = OperandKind(p.mSteps[0], v.mLeft);
        if (a == 0) v.mPointers = 1;
        constexpr ValueForm kOne[] = {&One<Pointed>, &One<LoopCounter>, &One<FrameInteger<true>>,
                                       &One<FrameInteger<false>>};
        return a >= 0 ? kOne[a] : &OneValue;
    } else if (p.mShape == kShapeBinary) {
        int a = OperandKind(p.mSteps[0], v.mLeft), b = OperandKind(p.mSteps[1], v.mRight);
        size_t op = static_cast<size_t>(p.mSteps[2].mKind - kAdd);
        if (a == 0 && b == 0) v.mPointers = 2;
        for (const TwoFormsOf& forms : kTwoForms)
            if (forms.mLeft == a && forms.mRight == b) return forms.mForms[op];
    } else if (p.mShape == kShapeProgram && IsChain(p)) {
        int a = OperandKind(p.mSteps[0], v.mLeft), b = OperandKind(p.mSteps[1], v.mRight);
        int c = OperandKind(p.mSteps[3], v.mThird);
        size_t op = static_cast<size_t>(p.mSteps[2].mKind - kAdd);
        v.mSecondOperator = p.mSteps[4].mKind;
        if (c == 0)
            for (const TwoFormsOf& forms : kChainForms)
                if (forms.mLeft == a && forms.mRight == b) return forms.mForms[op];
    }
    return CannotFail(p) ? &Program : nullptr;
}

}  // namespace

bool PrepareValue(std::span<const uint8_t> bytes, uint8_t type, PreparedValue& out) {
    out = PreparedValue{};
    return PrepareInt(bytes, type, false, out.mProgram);
}

bool BindValue(PreparedValue& value) {
    value.mForm = nullptr;
    value.mLeft = value.mRight = value.mThird = nullptr;
    value.mSecondOperator = 0;
    value.mPointers = 0;
    value.mFormEpoch = 0;
    if (!BindPrepared(value.mProgram)) return false;
    value.mForm = ChooseForm(value);
    if (value.mForm != nullptr) value.mFormEpoch = g_VariableEpoch;
    return true;
}

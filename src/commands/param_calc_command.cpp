/*
 * Computes four numbers from an integer and a real array and stores them at the end of the real
 * one. I[7] chooses between a direct calculation and a scaled one, which uses powers of two and
 * further cases chosen by I[1], I[2] and I[4]. All results are collected before the first write,
 * because inputs and outputs share the array R.
 */
#include "commands/param_calc_command.h"

#include <cmath>

#include "script/argument_fetch.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kSlotParamCalc = 62;

// The two arrays; an element outside a variable reads 0.
struct Arrays {
    // References into the variable store, used only while reading. The accessors test the upper
    // bound alone, so k must not be negative.
    const VariableEntry& mInts;
    const VariableEntry& mReals;
    double I(int64_t k) const { return k < mInts.mCount ? static_cast<double>(mInts.mInts[static_cast<size_t>(k)]) : 0.0; }
    int64_t Int(int64_t k) const { return k < mInts.mCount ? mInts.mInts[static_cast<size_t>(k)] : 0; }
    double R(int64_t k) const { return k < mReals.mCount ? mReals.mReals[static_cast<size_t>(k)] : 0.0; }
};

// The callers divide by 100 first, so a difference of 100 doubles the scale and -100 halves it.
double Pow2(double x) { return std::pow(2.0, x); }

}  // namespace

int8_t ParamCalcCommand() {
    if (FetchArguments(kSlotParamCalc) != 0) return -1;
    // Both arrays must be given; otherwise nothing is computed.
    if (ArgGiven(0) == 0 || ArgGiven(1) == 0) return 0;
    uint32_t iVar = ArgTarget(0).mVariable, rVar = ArgTarget(1).mVariable;
    const VariableEntry* ints = FindVariable(iVar);
    const VariableEntry* reals = FindVariable(rVar);
    // Arrays of the wrong kind are not read: the command answers nothing.
    if (ints == nullptr || reals == nullptr || ints->mType != kbn::kTypeInt || reals->mType != kbn::kTypeReal) return 0;
    Arrays a{*ints, *reals};
    auto R = [&](int64_t k) { return a.R(k); };
    double out[4];
    if (a.Int(7) != 0) {
        // For example, 100 - 40 * 50 / 100 gives 80.
        out[0] = R(13) - R(16) * R(18) / 100;
        out[1] = R(14) - R(17) * R(19) / 100;
        out[2] = R(16);
        out[3] = R(17);
    } else {
        double sa = R(20) / 100, sb = R(21) / 100;
        double A = R(3) + R(28), B = R(4) + R(29), C = R(5) + R(30);
        double P1 = Pow2((C + R(27) - R(8)) / 100);
        double P = Pow2((C + R(27) - R(15)) / 100);
        // I() returns a double, so an odd I[5] keeps its half: 5 / 2 is 2.5.
        double S1 = a.I(5) / 2 + R(11) * sa + (R(6) - R(9) - sa * A) * P1;
        double S2 = a.I(6) / 2 + R(12) * sb + (R(7) - R(10) - sb * B) * P1;
        if (a.Int(1) != a.Int(2)) {
            S1 += R(9) * P1;
            S2 += R(10) * P1;
            if (a.Int(4) == 0) {
                S1 += P * (R(13) * sa - R(18));
                S2 += P * (R(14) * sb - R(19));
            } else {
                // Replaces the scale based on R[15] for the four results below as well.
                P = Pow2((C + R(27) - R(24)) / 100);
                S1 += P * ((R(13) + R(22)) * sa - R(18) - R(25));
                S2 += P * ((R(14) + R(23)) * sb - R(19) - R(26));
            }
        }
        out[0] = S1 + (100 - R(16)) * R(18) * P / 100;
        out[1] = S2 + (100 - R(17)) * R(19) * P / 100;
        out[2] = R(16) * P;
        out[3] = R(17) * P;
    }
    for (int k = 0; k < 4; ++k) WriteReal(rVar, 31 + k, out[k]);
    return 0;
}

/*
 * Computes one mathematical function per command and stores the result in the target variable's
 * element. The command fetches its arguments, then walks a table of selectors and runs the first
 * one given; that function evaluates its own operands from the raw expressions and writes the
 * target. A false result from a function becomes -1 for the command. Random numbers come from one
 * generator in global state, which is created on first use if it has not been seeded before.
 */
#include "commands/math_command.h"

#include <zlib.h>

#include <cmath>
#include <cstring>

#include "core/state.h"
#include "platform/os/clock.h"
#include "script/argument_fetch.h"
#include "script/expression.h"
#include "script/truncate.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kSlotMath = 61;
constexpr uint32_t kTarget = 0, kX = 1, kY = 2, kText = 3;

// Evaluates an operand that the fetch left as raw bytes. The strict evaluator is not told the
// expression's type, while the other one is.
bool EvalRaw(uint32_t id, bool realMode, double& out) {
    std::span<const uint8_t> raw = ArgRaw(id);
    if (realMode) return EvalRealStrict(raw.data(), raw.size(), out);
    return EvalReal(ArgType(id), raw.data(), raw.size(), out);
}

// One function of x (and y); writes the target itself. False after a report.
using MathFunction = bool (*)(const ArgumentTarget& target);

// The function is a template argument, so each use becomes a separate function with the plain
// signature that the table needs.
template <double (*F)(double), bool RealMode>
bool OfX(const ArgumentTarget& t) {
    double x = 0.0;
    if (!EvalRaw(kX, RealMode, x)) return false;
    WriteReal(t.mVariable, t.mElement, F(x));
    return true;
}

template <double (*F)(double, double)>
bool OfXY(const ArgumentTarget& t) {
    double x = 0.0, y = 0.0;
    // y is not evaluated when x fails, and the target is written only after both have succeeded.
    if (!EvalRaw(kX, false, x) || !EvalRaw(kY, false, y)) return false;
    WriteReal(t.mVariable, t.mElement, F(x, y));
    return true;
}

double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }
double Asin(double x) { return std::asin(x); }
double Acos(double x) { return std::acos(x); }
double Sinh(double x) { return std::sinh(x); }
double Cosh(double x) { return std::cosh(x); }
double Tanh(double x) { return std::tanh(x); }
double Atan(double x) { return std::atan(x); }
double Atan2(double x, double y) { return std::atan2(x, y); }
double Same(double x) { return x; }
double Exp(double x) { return std::exp(x); }
double Log(double x) { return std::log(x); }
double Log10(double x) { return std::log10(x); }
double Pow(double x, double y) { return std::pow(x, y); }

// The absolute value in the expression's own arithmetic.
bool Abs(const ArgumentTarget& t) {
    std::span<const uint8_t> raw = ArgRaw(kX);
    uint8_t type = ArgType(kX);
    if (type == kbn::kExprInt) {
        int64_t x = 0;
        if (!EvalInt(type, raw.data(), raw.size(), x)) return false;
        // Negating as unsigned keeps the smallest 64-bit integer defined: its magnitude, 2^63,
        // does not fit and wraps back to the same negative number.
        uint64_t magnitude = x < 0 ? 0u - static_cast<uint64_t>(x) : static_cast<uint64_t>(x);
        WriteInt(t.mVariable, t.mElement, static_cast<int64_t>(magnitude));
    } else if (type == kbn::kExprReal) {
        double x = 0.0;
        if (!EvalReal(type, raw.data(), raw.size(), x)) return false;
        WriteReal(t.mVariable, t.mElement, std::fabs(x));
    }
    return true;
}

bool Random(const ArgumentTarget& t) {
    double x = 0.0, y = 0.0;
    if (!EvalRaw(kX, false, x) || !EvalRaw(kY, false, y)) return false;
    // The bounds are evaluated as reals and cut to integers first; they may come in either order.
    WriteInt(t.mVariable, t.mElement, RandomBetween(TruncateToInt64(x), TruncateToInt64(y)));
    return true;
}

bool Crc32(const ArgumentTarget& t) {
    const char* text = ArgString(kText);
    // The length stops at the terminating zero, and an empty text gives 0.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(text), static_cast<uInt>(std::strlen(text)));
    WriteInt(t.mVariable, t.mElement, static_cast<int64_t>(crc));
    return true;
}

struct MathSelector {
    uint32_t mId;
    MathFunction mFunction;
};

// The first given selector in this order decides.
constexpr MathSelector kMathFunctions[] = {
    {4, &OfX<&Sin, true>},   {7, &OfX<&Cos, true>},    {10, &OfX<&Tan, false>}, {5, &OfX<&Asin, false>},
    {8, &OfX<&Acos, false>}, {6, &OfX<&Sinh, false>},  {9, &OfX<&Cosh, false>}, {13, &OfX<&Tanh, false>},
    {11, &OfX<&Atan, false>}, {12, &OfXY<&Atan2>},     {14, &OfX<&Same, false>}, {15, &Abs},
    {16, &OfX<&Exp, false>}, {17, &OfX<&Log, false>},  {18, &OfX<&Log10, false>}, {19, &OfXY<&Pow>},
    {20, &Random},           {21, &Crc32},
};

}  // namespace

void SeedRandomGenerators() { g_RandomGenerator.emplace(os::ClockMs()); }

int64_t RandomBetween(int64_t a, int64_t b) {
    // An unseeded generator starts from its fixed default seed, so it repeats the same sequence in
    // each run.
    if (!g_RandomGenerator) g_RandomGenerator.emplace();
    int64_t low = a < b ? a : b, high = a < b ? b : a;
    // For a = 5 and b = 3, low is 3 and the span is 3, so the offset is 0 to 2 and the result 3 to
    // 5. Unsigned arithmetic keeps the difference defined even between the two extremes of the
    // signed range.
    uint64_t span = static_cast<uint64_t>(high) - static_cast<uint64_t>(low) + 1u;
    uint64_t r = static_cast<uint32_t>((*g_RandomGenerator)());
    // A span of the whole 64-bit range wraps to 0: every 32-bit output is inside it.
    uint64_t offset = span == 0 ? r : r % span;
    return static_cast<int64_t>(static_cast<uint64_t>(low) + offset);
}

int8_t MathCommand() {
    if (FetchArguments(kSlotMath) != 0) return -1;
    ArgumentTarget target = ArgTarget(kTarget);
    for (const MathSelector& s : kMathFunctions) {
        if (ArgGiven(s.mId) == 0) continue;
        return s.mFunction(target) ? 0 : -1;
    }
    return 0;
}

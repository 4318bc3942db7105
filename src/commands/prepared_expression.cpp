/*
 * Translates integer expressions into step lists and runs them without the expression machine.
 * PrepareInt decodes the bytes once and follows the stack depth, refusing whatever it cannot
 * reproduce; RunPrepared relies on that and does not check the stack again. Variable types and
 * sizes are tested at run time instead, since they can change between runs. False from either
 * function means that the caller must use the machine for the whole expression.
 */
#include "commands/prepared_expression.h"

#include <bit>

#include "script/exec_context.h"
#include "script/state.h"
#include "script/system_variables.h"
#include "script/truncate.h"
#include "script/variable_store.h"

namespace {

// The order matters: ShapeOf takes kAdd and everything after it as a binary operator, and
// RunPrepared sends the kinds it does not list to Binary. A new kind that is not binary belongs
// before kAdd.
enum Kind : uint8_t {
    kConstant, kUserVariable, kSystemVariable, kLoopCounter, kElement, kElementIndex, kNegate,
    kAdd, kSub, kMul, kDiv, kMod, kEqual, kNotEqual, kGreater, kLess, kGreaterEqual, kLessEqual,
    kLogicalAnd, kLogicalOr, kBitAnd, kBitOr, kBitXor,
};

constexpr uint32_t kLoopCounterVariable = 48;
// Deeper programs, and more subscript levels, are left to the machine (which allows 1024
// slots), so a prepared evaluation never comes near its limits.
constexpr size_t kLargestStack = 256;
// Also the number of stack slots the decoder holds in reserve.
constexpr size_t kLargestSubscripts = 16;

// The caller must look at `found`, since an unknown opcode returns kAdd too.
Kind BinaryKind(uint8_t opcode, bool& found) {
    found = true;
    switch (opcode) {
        case kbn::kOpAdd: return kAdd;
        case kbn::kOpSub: return kSub;
        case kbn::kOpMul: return kMul;
        case kbn::kOpDiv: return kDiv;
        case kbn::kOpMod: return kMod;
        case kbn::kOpEqual: return kEqual;
        case kbn::kOpNotEqual: return kNotEqual;
        case kbn::kOpGreater: return kGreater;
        case kbn::kOpLess: return kLess;
        case kbn::kOpGreaterEqual: return kGreaterEqual;
        case kbn::kOpLessEqual: return kLessEqual;
        case kbn::kOpLogicalAnd: return kLogicalAnd;
        case kbn::kOpLogicalOr: return kLogicalOr;
        case kbn::kOpBitAnd: return kBitAnd;
        case kbn::kOpBitOr: return kBitOr;
        case kbn::kOpBitXor: return kBitXor;
        default: found = false; return kAdd;
    }
}

// Bytes 0x2C, 0x01 with width 2 give 0x012C, which is 300. The callers check that the operand has
// `width` bytes.
uint64_t LittleEndian(const uint8_t* p, uint32_t width) {
    uint64_t v = 0;
    for (uint32_t i = 0; i < width; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

// Sums, products and negations are formed unsigned and converted back, so they wrap instead of
// overflowing: the largest integer plus 1 becomes the smallest.
int64_t Wrap(uint64_t v) { return static_cast<int64_t>(v); }

// The value of a number variable's element as ReadInt gives it; false for a text variable.
bool NumberElement(const VariableEntry& entry, int64_t element, int64_t& out) {
    // The index keeps its low 32 bits, as LET's element rule does. An element outside the variable
    // reads 0, and a real loses its fraction.
    int32_t e = static_cast<int32_t>(static_cast<uint32_t>(element));
    if (entry.mType == kbn::kTypeString) return false;
    if (e < 0 || e >= entry.mCount) out = 0;
    else if (entry.mType == kbn::kTypeInt) out = entry.mInts[static_cast<size_t>(e)];
    else if (entry.mType == kbn::kTypeReal) out = TruncateToInt64(entry.mReals[static_cast<size_t>(e)]);
    else out = 0;
    return true;
}

// The flat index of subscripts as the machine checks and flattens them; false outside.
bool Flatten(const VariableEntry& entry, const int64_t* subs, uint32_t count, int64_t& element) {
    // The last subscript varies fastest. With sizes 3 and 4, subscripts 1 and 2 add 2 * 1 and then
    // 1 * 4, which gives element 6.
    uint64_t e = 0, stride = 1;
    for (uint32_t k = count; k-- > 0;) {
        int32_t size = k < entry.mDimCount ? entry.mDims[k] : 0;
        // One unsigned comparison covers both ends: for a size of 4, subscript -1 becomes
        // 4294967295 and fails just as 4 does.
        if (static_cast<uint32_t>(subs[k]) > static_cast<uint32_t>(size) - 1u) return false;
        e += static_cast<uint64_t>(subs[k]) * stride;
        stride *= static_cast<uint64_t>(static_cast<uint32_t>(size));
    }
    element = static_cast<int64_t>(e);
    return true;
}

// The decoder: simulates the machine's stack to know every operator has its operands.
class Preparer {
public:
    explicit Preparer(PreparedInt& out) : mOut(out) {}

    // A false return can leave some steps in mOut; PrepareInt clears them.
    bool Run(std::span<const uint8_t> bytes, bool elementIndex) {
        size_t pos = 0;
        std::vector<Level> levels;
        while (pos < bytes.size()) {
            if (bytes.size() - pos < kbn::kInstructionHeaderSize) return false;
            uint8_t opcode = bytes[pos];
            // An instruction is an opcode byte, a two-byte operand length with the low byte first,
            // and the operand. The length is checked against the bytes left before the operand is
            // read.
            uint32_t length = static_cast<uint32_t>(bytes[pos + 1]) | (static_cast<uint32_t>(bytes[pos + 2]) << 8);
            pos += kbn::kInstructionHeaderSize;
            if (length > bytes.size() - pos) return false;
            const uint8_t* operand = bytes.data() + pos;
            pos += length;
            bool binary = false;
            Kind kind = BinaryKind(opcode, binary);
            if (binary) {
                // Both operands must lie above the level where the current subscript list opened.
                // If it opened at depth 1, an operator inside needs depth 3; otherwise it would
                // consume a value of the outer expression.
                if (mDepth < 2 + Floor(levels)) return false;
                // Two values go and one comes, hence a change of -1.
                Add({kind, 0, 0, 0}, -1);
                continue;
            }
            switch (opcode) {
                case kbn::kOpInt8:
                    if (length < 1) return false;
                    Add({kConstant, 0, 0, static_cast<int8_t>(operand[0])}, 1);
                    break;
                case kbn::kOpInt16:
                    if (length < 2) return false;
                    Add({kConstant, 0, 0, static_cast<int16_t>(LittleEndian(operand, 2))}, 1);
                    break;
                case kbn::kOpInt32:
                    if (length < 4) return false;
                    Add({kConstant, 0, 0, static_cast<int32_t>(LittleEndian(operand, 4))}, 1);
                    break;
                case kbn::kOpInt64:
                    if (length < 8) return false;
                    Add({kConstant, 0, 0, static_cast<int64_t>(LittleEndian(operand, 8))}, 1);
                    break;
                case kbn::kOpReal:
                    if (length < 8) return false;
                    // Constants are truncated during preparation, so 2.9 enters the program as 2.
                    Add({kConstant, 0, 0, TruncateToInt64(std::bit_cast<double>(LittleEndian(operand, 8)))}, 1);
                    break;
                case kbn::kOpNegate:
                    if (mDepth < 1 + Floor(levels)) return false;
                    Add({kNegate, 0, 0, 0}, 0);
                    break;
                // A separator needs no step: finished subscripts simply stay on the stack until
                // the list closes.
                case kbn::kOpSeparator: break;
                case kbn::kOpVariable: {
                    uint8_t marker = 0;
                    uint32_t n = 0;
                    if (!Operand(operand, length, marker, n)) return false;
                    // A marked operand pushes a reference instead of a value: the number in the
                    // upper 32 bits and element 0 below. System variables give 0.
                    if (marker != 0) Add({kConstant, 0, 0, n < kbn::kFirstUserVariable ? 0 : static_cast<int64_t>(uint64_t{n} << 32)}, 1);
                    else if (n == kLoopCounterVariable) Add({kLoopCounter, 0, n, 0}, 1);
                    else Add({n < kbn::kFirstUserVariable ? kSystemVariable : kUserVariable, 0, n, 0}, 1);
                    break;
                }
                case kbn::kOpSubscript: {
                    uint8_t marker = 0;
                    uint32_t n = 0;
                    if (!Operand(operand, length, marker, n) || marker != 0 || n < kbn::kFirstUserVariable ||
                        levels.size() >= kLargestSubscripts)
                        return false;
                    // The depth noted here tells kOpClose how many subscripts were pushed. At most
                    // 16 lists can be open at once.
                    levels.push_back({n, mDepth});
                    break;
                }
                case kbn::kOpClose: {
                    if (levels.empty()) return false;
                    Level level = levels.back();
                    levels.pop_back();
                    // Opened at depth 3 and closed at depth 5, a list has two subscripts. The
                    // depth cannot have fallen below the opening one, because the operators
                    // respect Floor.
                    size_t count = mDepth - level.mDepth;
                    if (count > kLargestSubscripts) return false;
                    // Only the outermost list, closed by the last byte, yields an index. Lists
                    // nested within it still read element values, as in a target whose subscript
                    // is itself an element.
                    bool index = elementIndex && levels.empty() && pos == bytes.size();
                    Add({index ? kElementIndex : kElement, static_cast<uint8_t>(count), level.mVariable, 0},
                        1 - static_cast<int>(count));
                    break;
                }
                default: return false;
            }
            // Tested after each instruction that is not a binary operator. Programs deeper than
            // 240 are refused, so the pushes in RunPrepared stay within its 256 slots.
            if (mOut.mDepth + kLargestSubscripts > kLargestStack) return false;
        }
        // Refuses a list left open and an expression that produced no value.
        if (!levels.empty() || mDepth == 0) return false;
        // An element index is the whole expression: one element, named by its subscripts.
        if (elementIndex) return !mOut.mSteps.empty() && mOut.mSteps.back().mKind == kElementIndex && mDepth == 1;
        return true;
    }

private:
    struct Level {
        uint32_t mVariable;
        size_t mDepth;  // the stack depth when the subscript list opened
    };

    // The lowest depth operators may reach down to: 0 outside subscript lists.
    static size_t Floor(const std::vector<Level>& levels) { return levels.empty() ? 0 : levels.back().mDepth; }

    static bool Operand(const uint8_t* operand, uint32_t length, uint8_t& marker, uint32_t& n) {
        if (length < kbn::kVariableOperandSize) return false;
        // The operand is a marker byte followed by the variable number, low byte first. Other
        // marker values count as unmarked.
        marker = (operand[0] == kbn::kMarkerBackquote || operand[0] == kbn::kMarkerHash) ? 1 : 0;
        n = static_cast<uint32_t>(operand[1]) | (static_cast<uint32_t>(operand[2]) << 8);
        // A variable the store does not hold is the machine's to report.
        return n < VariableCount() && !IsDereferenceVariable(n);
    }

    // `change` is the net effect on the stack. The deepest point is kept in mOut.mDepth, which the
    // limit in Run is tested against.
    void Add(PreparedStep step, int change) {
        mOut.mSteps.push_back(step);
        mDepth = static_cast<size_t>(static_cast<int64_t>(mDepth) + change);
        if (mDepth > mOut.mDepth) mOut.mDepth = static_cast<uint16_t>(mDepth > 0xFFFF ? 0xFFFF : mDepth);
    }

    PreparedInt& mOut;
    size_t mDepth = 0;
};

int64_t Truth(bool v) { return v ? 1 : 0; }

// The common small programs: one value, and two values with one operator.
constexpr uint8_t kShapeProgram = 0, kShapeValue = 1, kShapeBinary = 2;

bool IsValue(uint8_t kind) { return kind == kConstant || kind == kUserVariable || kind == kLoopCounter; }

// Recognises programs that can run without the step loop. A system variable or a negation makes
// the program a general one, even when it has a single operand.
uint8_t ShapeOf(const std::vector<PreparedStep>& steps) {
    if (steps.size() == 1 && IsValue(steps[0].mKind)) return kShapeValue;
    if (steps.size() == 3 && IsValue(steps[0].mKind) && IsValue(steps[1].mKind) && steps[2].mKind >= kAdd)
        return kShapeBinary;
    return kShapeProgram;
}

// The value of a step that pushes one (constant, number variable, loop counter), or false
// when this evaluation needs the machine.
inline bool Value(const PreparedStep& s, const std::vector<VariableEntry>& store, int64_t& out) {
    // False here means that the machine has to evaluate the expression, for instance when a
    // variable now holds text.
    switch (s.mKind) {
        case kConstant: out = s.mValue; return true;
        // A variable without subscripts reads its element 0.
        case kUserVariable: return s.mVariable < store.size() && NumberElement(store[s.mVariable], 0, out);
        case kLoopCounter: {
            // The loop counter of the running thread, unless a subsystem reads it differently.
            const ExecContext* c = g_CurrentContext;
            // An installed reader takes precedence over the direct access; the case then falls
            // through to ReadInt, as it does when no context is running.
            if (s.mVariable < store.size() && store[s.mVariable].mType == kbn::kTypeInt &&
                store[s.mVariable].mCount > 0 && g_IntSystemReaders[s.mVariable] == nullptr && c != nullptr) {
                int32_t depth = c->mLoopDepth;
                // The innermost open loop is at depth - 1: at depth 2 its record is mLoops[1].
                // Outside a loop the counter reads 0.
                out = (depth >= 1 && depth <= static_cast<int32_t>(kNestingLimit))
                          ? c->mLoops[static_cast<size_t>(depth - 1)].mCounter
                          : 0;
                return true;
            }
            [[fallthrough]];
        }
        default:
            if (s.mVariable >= store.size() || store[s.mVariable].mType == kbn::kTypeString) return false;
            out = ReadInt(s.mVariable, 0);
            return true;
    }
}

inline int64_t Binary(uint8_t kind, int64_t a, int64_t b) {
    switch (kind) {
        case kAdd: return Wrap(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
        case kSub: return Wrap(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
        case kMul: return Wrap(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
        // Division by 0 gives 0. Division by -1 is done as a wrapping negation, because the
        // smallest integer divided by -1 would overflow; otherwise the quotient is cut toward
        // zero, so -7 / 2 is -3.
        case kDiv: return b == 0 ? 0 : b == -1 ? Wrap(0u - static_cast<uint64_t>(a)) : a / b;
        // The remainder for -1 is always 0 and is answered directly to avoid the same overflow.
        // The sign follows the dividend: -7 % 2 is -1.
        case kMod: return (b == 0 || b == -1) ? 0 : a % b;
        case kEqual: return Truth(a == b);
        case kNotEqual: return Truth(a != b);
        case kGreater: return Truth(a > b);
        case kLess: return Truth(a < b);
        case kGreaterEqual: return Truth(a >= b);
        case kLessEqual: return Truth(a <= b);
        case kLogicalAnd: return Truth(a != 0 && b != 0);
        case kLogicalOr: return Truth(a != 0 || b != 0);
        case kBitAnd: return a & b;
        case kBitOr: return a | b;
        default: return a ^ b;
    }
}

}  // namespace

// On success `out` holds a complete program; on failure it is reset to an empty one, which must
// not be run.
bool PrepareInt(std::span<const uint8_t> bytes, uint8_t type, bool elementIndex, PreparedInt& out) {
    out = PreparedInt{};
    // Types 2 and 4 evaluate with real arithmetic.
    if (type == kbn::kExprReal || type == kbn::kExprStringReal) return false;
    Preparer preparer(out);
    if (preparer.Run(bytes, elementIndex)) {
        // Element-index programs always take the step loop, since the short shapes have no
        // subscript step. The short ones are copied into mSmall, where RunPrepared finds them
        // without going through the vector.
        out.mShape = elementIndex ? kShapeProgram : ShapeOf(out.mSteps);
        if (out.mShape != kShapeProgram)
            for (size_t i = 0; i < out.mSteps.size(); ++i) out.mSmall[i] = out.mSteps[i];
        return true;
    }
    out = PreparedInt{};
    return false;
}

// Requires a program that PrepareInt accepted. `out` counts only when the answer is true.
bool RunPrepared(const PreparedInt& program, int64_t& out) {
    const std::vector<VariableEntry>& store = g_Variables;
    const PreparedStep* steps = program.mSmall.data();
    if (program.mShape == kShapeValue) return Value(steps[0], store, out);
    if (program.mShape == kShapeBinary) {
        int64_t a = 0, b = 0;
        if (!Value(steps[0], store, a) || !Value(steps[1], store, b)) return false;
        // The left operand is pushed first: 7, 2 and a subtraction give 5.
        out = Binary(steps[2].mKind, a, b);
        return true;
    }
    int64_t stack[kLargestStack];
    size_t top = 0;
    for (const PreparedStep& s : program.mSteps) {
        switch (s.mKind) {
            case kConstant:
            case kUserVariable:
            case kLoopCounter:
            case kSystemVariable:
                if (!Value(s, store, stack[top])) return false;
                ++top;
                break;
            case kElement:
            case kElementIndex: {
                // Checked again on each run, because the program may outlive the store it was
                // prepared against.
                if (s.mVariable >= store.size()) return false;
                const VariableEntry& entry = store[s.mVariable];
                // With top at 3 and two subscripts, top drops to 1; the subscripts are read from
                // stack[1] and stack[2], and the result replaces the first of them.
                top -= s.mCount;
                int64_t element = 0;
                if (!Flatten(entry, stack + top, s.mCount, element)) return false;
                if (s.mKind == kElementIndex) stack[top] = element;
                else if (!NumberElement(entry, element, stack[top])) return false;
                ++top;
                break;
            }
            case kNegate: stack[top - 1] = Wrap(0u - static_cast<uint64_t>(stack[top - 1])); break;
            default:
                --top;
                // The right operand is on top; the result takes the place of the left one.
                stack[top - 1] = Binary(s.mKind, stack[top - 1], stack[top]);
                break;
        }
    }
    // The result is the bottom value of the stack, even when several values remain.
    out = stack[0];
    return true;
}

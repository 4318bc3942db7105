/*
 * Turns integer expression bytecode into a list of steps, binds the steps to the current variables
 * and runs them on a local stack. PrepareInt decodes once and refuses what the steps cannot
 * express. BindPrepared then picks how each variable step reads its value; it has to run again
 * after g_VariableEpoch changes, because the bound pointers reach into the variable store.
 * RunProgram relies on both passes for stack depth and types, and checks only the subscripts,
 * whose values may not be known before the run.
 */
#include "commands/prepared_expression.h"

#include <bit>

#include "script/exec_context.h"
#include "script/state.h"
#include "script/system_variables.h"
#include "script/truncate.h"
#include "script/variable_store.h"

using namespace prepared;

namespace {

// System variables that get a read step of their own when no reader function is registered for
// them.
constexpr uint32_t kLoopCounterVariable = 48;
constexpr uint32_t kIntParameterVariable = 53;
constexpr uint32_t kIntReturnVariable = 60;
// Deeper programs, and more subscript levels, are left to the machine (which allows 1024
// slots), so a prepared evaluation never comes near its limits.
constexpr size_t kLargestStack = 256;
constexpr size_t kLargestSubscripts = 16;

// When `found` comes back false the returned kAdd means nothing, so the caller must test the flag
// first.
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

// Works the same on a host of either byte order: the bytes 34 12 (hexadecimal) with width 2 give
// 0x1234. The caller checks the length, and casts to a signed type of the same width to extend the
// sign.
uint64_t LittleEndian(const uint8_t* p, uint32_t width) {
    uint64_t v = 0;
    for (uint32_t i = 0; i < width; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

// The element index as the store takes it: the low 32 bits, signed; -1 when outside.
int64_t ElementIn(const VariableEntry& entry, int64_t element) {
    // An index of 0x100000002 therefore addresses element 2, while 0xFFFFFFFF becomes -1 and
    // counts as outside.
    int32_t e = static_cast<int32_t>(static_cast<uint32_t>(element));
    return (e >= 0 && e < entry.mCount) ? e : -1;
}

// The value of a number variable's element as ReadInt gives it (the binding has refused text
// variables).
int64_t NumberElement(const VariableEntry& entry, int64_t element) {
    int64_t e = ElementIn(entry, element);
    // Reading outside the variable gives 0 and does not fail the program.
    if (e < 0) return 0;
    if (entry.mType == kbn::kTypeInt) return entry.mInts[static_cast<size_t>(e)];
    if (entry.mType == kbn::kTypeReal) return TruncateToInt64(entry.mReals[static_cast<size_t>(e)]);
    return 0;
}

// The flat index of subscripts as the machine checks and flattens them; false outside.
bool Flatten(const VariableEntry& entry, const int64_t* subs, uint32_t count, int64_t& element) {
    uint64_t e = 0, stride = 1;
    // Runs from the last subscript, which varies fastest. With dimensions 3 and 4, the subscripts
    // 2 and 1 give 1 + 2 * 4 = 9.
    for (uint32_t k = count; k-- > 0;) {
        int32_t size = k < entry.mDimCount ? entry.mDims[k] : 0;
        // For a size of 4 the limit is 3, and a subscript of -1 turns into 0xFFFFFFFF, so one
        // unsigned comparison refuses both ends.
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

    // Makes one pass over instructions made of an opcode, a two-byte length and an operand. A
    // truncated instruction, an unknown opcode, a missing operand or an unbalanced subscript list
    // gives false, and the steps decoded so far are then left for PrepareInt to clear.
    bool Run(std::span<const uint8_t> bytes, bool elementIndex) {
        size_t pos = 0;
        // The subscript lists still open, innermost last.
        std::vector<Level> levels;
        while (pos < bytes.size()) {
            if (bytes.size() - pos < kbn::kInstructionHeaderSize) return false;
            uint8_t opcode = bytes[pos];
            uint32_t length = static_cast<uint32_t>(bytes[pos + 1]) | (static_cast<uint32_t>(bytes[pos + 2]) << 8);
            pos += kbn::kInstructionHeaderSize;
            // Compared with the bytes that remain, not by adding to pos, so a large length cannot
            // overflow the test.
            if (length > bytes.size() - pos) return false;
            const uint8_t* operand = bytes.data() + pos;
            pos += length;
            bool binary = false;
            Kind kind = BinaryKind(opcode, binary);
            if (binary) {
                // Values below the floor belong to the expression around the open subscript list
                // and must not be consumed inside it. With one value outside and one inside, the
                // depth is 2 and the floor 1, so a binary operator needs 3 and is refused.
                if (mDepth < 2 + Floor(levels)) return false;
                // The run code keeps the operator's distance from kAdd, which is how the cases in
                // RunProgram are written. Two operands become one result, hence -1.
                Add({kind, 0, static_cast<uint8_t>(kRunOperator + (kind - kAdd))}, -1);
                continue;
            }
            switch (opcode) {
                case kbn::kOpInt8:
                    if (length < 1) return false;
                    // The signed cast extends the sign: a byte of 0xFF becomes -1. The wider cases
                    // do the same at their own width.
                    AddConstant(static_cast<int8_t>(operand[0]));
                    break;
                case kbn::kOpInt16:
                    if (length < 2) return false;
                    AddConstant(static_cast<int16_t>(LittleEndian(operand, 2)));
                    break;
                case kbn::kOpInt32:
                    if (length < 4) return false;
                    AddConstant(static_cast<int32_t>(LittleEndian(operand, 4)));
                    break;
                case kbn::kOpInt64:
                    if (length < 8) return false;
                    AddConstant(static_cast<int64_t>(LittleEndian(operand, 8)));
                    break;
                case kbn::kOpReal:
                    if (length < 8) return false;
                    // A real literal is cut to an integer once, here, since the steps hold
                    // integers only.
                    AddConstant(TruncateToInt64(std::bit_cast<double>(LittleEndian(operand, 8))));
                    break;
                case kbn::kOpNegate:
                    if (mDepth < 1 + Floor(levels)) return false;
                    Add({kNegate, 0, kRunNegate}, 0);
                    break;
                // Nothing to do: the values on both sides stay on the stack, and the closing
                // instruction counts them by depth.
                case kbn::kOpSeparator: break;
                case kbn::kOpVariable: {
                    uint8_t marker = 0;
                    uint32_t n = 0;
                    if (!Operand(operand, length, marker, n)) return false;
                    // A marked operand is folded from the variable's number alone, without reading
                    // the variable: a user variable n gives n in the upper 32 bits, a system
                    // variable gives 0.
                    if (marker != 0) AddConstant(n < kbn::kFirstUserVariable ? 0 : static_cast<int64_t>(uint64_t{n} << 32));
                    else if (n < kbn::kFirstUserVariable) Add({kSystemVariable, 0, 0, n}, 1);
                    else Add({kUserVariable, 0, 0, n}, 1);
                    break;
                }
                case kbn::kOpSubscript: {
                    uint8_t marker = 0;
                    uint32_t n = 0;
                    if (!Operand(operand, length, marker, n) || marker != 0 || levels.size() >= kLargestSubscripts)
                        return false;
                    // The current depth becomes the floor for the operators inside the list, and
                    // the step count later shows whether the list held a single step.
                    levels.push_back({n, mDepth, mOut.mSteps.size()});
                    break;
                }
                case kbn::kOpClose: {
                    if (levels.empty()) return false;
                    Level level = levels.back();
                    levels.pop_back();
                    // Everything pushed since the list opened is a subscript. The floor checks
                    // keep the depth from dropping below the saved one, so the difference cannot
                    // wrap.
                    size_t count = mDepth - level.mDepth;
                    if (count > kLargestSubscripts) return false;
                    // Only the close that ends the whole expression yields an index; an element
                    // used inside another element's subscripts is still read for its value.
                    bool index = elementIndex && levels.empty() && pos == bytes.size();
                    // A system variable with one constant subscript reads like a plain one.
                    if (!index && level.mVariable < kbn::kFirstUserVariable && count == 1 &&
                        mOut.mSteps.size() == level.mSteps + 1 && mOut.mSteps.back().mKind == kConstant) {
                        // The constant moves into the variable's own step, where the count of 1
                        // tells BindSystemVariable to check it as a subscript.
                        int64_t subscript = mOut.mSteps.back().mValue;
                        mOut.mSteps.pop_back();
                        --mDepth;
                        Add({kSystemVariable, 1, 0, level.mVariable, subscript}, 1);
                        break;
                    }
                    // The subscripts are replaced by one result: two of them lower the depth by 1,
                    // none raises it by 1.
                    Add({index ? kElementIndex : kElement, static_cast<uint8_t>(count), 0, level.mVariable},
                        1 - static_cast<int>(count));
                    break;
                }
                default: return false;
            }
            // Uses the peak depth, so a program that ever holds more than 240 values is refused
            // and the fixed array in RunProgram cannot overflow.
            if (mOut.mDepth + kLargestSubscripts > kLargestStack) return false;
        }
        // Refuses an expression with an unclosed list and one that leaves no value, which includes
        // empty input.
        if (!levels.empty() || mDepth == 0) return false;
        // An element index is the whole expression: one element, named by its subscripts.
        if (elementIndex) return !mOut.mSteps.empty() && mOut.mSteps.back().mKind == kElementIndex && mDepth == 1;
        return true;
    }

private:
    struct Level {
        uint32_t mVariable;
        size_t mDepth;  // the stack depth when the subscript list opened
        size_t mSteps;  // the steps decoded before it
    };

    static size_t Floor(const std::vector<Level>& levels) { return levels.empty() ? 0 : levels.back().mDepth; }

    // Splits an operand into its marker byte and a little-endian variable number: the number bytes
    // 2C 01 (hexadecimal) give 300. Dereference variables are refused as well as numbers beyond
    // the store.
    static bool Operand(const uint8_t* operand, uint32_t length, uint8_t& marker, uint32_t& n) {
        if (length < kbn::kVariableOperandSize) return false;
        marker = (operand[0] == kbn::kMarkerBackquote || operand[0] == kbn::kMarkerHash) ? 1 : 0;
        n = static_cast<uint32_t>(operand[1]) | (static_cast<uint32_t>(operand[2]) << 8);
        // A variable the store does not hold is the machine's to report.
        return n < VariableCount() && !IsDereferenceVariable(n);
    }

    void AddConstant(int64_t value) { Add({kConstant, 0, kReadConstant, 0, value}, 1); }

    // `change` is the step's net effect on the stack. The depth kept in the output is the peak,
    // limited to what its 16 bits can hold.
    void Add(PreparedStep step, int change) {
        mOut.mSteps.push_back(step);
        mDepth = static_cast<size_t>(static_cast<int64_t>(mDepth) + change);
        if (mDepth > mOut.mDepth) mOut.mDepth = static_cast<uint16_t>(mDepth > 0xFFFF ? 0xFFFF : mDepth);
    }

    PreparedInt& mOut;
    // The depth after the steps decoded so far, unlike the peak in mOut.
    size_t mDepth = 0;
};

// Steps that push one value without taking anything from the stack.
bool IsValue(uint8_t kind) { return kind == kConstant || kind == kUserVariable || kind == kSystemVariable; }

// Sorts out the two shortest patterns. A variable, a constant and an addition are three steps and
// have the binary shape; a negated variable is two steps and stays a program.
uint8_t ShapeOf(const std::vector<PreparedStep>& steps) {
    if (steps.size() == 1 && IsValue(steps[0].mKind)) return kShapeValue;
    if (steps.size() == 3 && IsValue(steps[0].mKind) && IsValue(steps[1].mKind) && steps[2].mKind >= kAdd)
        return kShapeBinary;
    return kShapeProgram;
}

// Reads that must give 0 point here, so running them needs no test of its own.
constexpr int64_t kZero = 0;

// A system variable's value step: the element as the store reads it (ReadInt), with the
// readers of the loop counter, the parameters and the return values read in place.
bool BindSystemVariable(PreparedStep& s) {
    const VariableEntry& entry = g_Variables[s.mVariable];
    if (entry.mType == kbn::kTypeString) return false;
    int64_t element = 0;
    // A constant subscript outside the dimension fails the binding, not the run.
    if (s.mCount == 1 && !Flatten(entry, &s.mValue, 1, element)) return false;
    int64_t e = ElementIn(entry, element);
    s.mElement = e;
    if (e < 0) {
        s.mRun = kReadInt;
        s.mBound = &kZero;
    } else if (entry.mType == kbn::kTypeReal) {
        s.mRun = kReadSystemReal;
    } else if (g_IntSystemReaders[s.mVariable] != nullptr) {
        // A registered reader goes first; the in-place reads below apply only to a variable that
        // has none.
        s.mRun = kReadSystemInt;
    } else if (s.mVariable == kLoopCounterVariable) {
        s.mRun = kReadLoopCounter;
    } else if (s.mVariable == kIntParameterVariable) {
        s.mRun = kReadIntParameter;
    } else if (s.mVariable == kIntReturnVariable) {
        s.mRun = kReadIntReturn;
    } else {
        s.mRun = kReadSystemInt;
    }
    return true;
}

// Chooses the read from the variable's present type and size, which is why it is repeated for each
// binding. False means that these steps cannot read the variable, as with a text.
bool BindStep(PreparedStep& s) {
    // Constants and operators got their final run code while decoding. The test depends on the
    // operator kinds being ordered from kNegate upwards.
    if (s.mKind == kConstant || s.mKind >= kNegate) return true;
    if (s.mVariable >= g_Variables.size()) return false;
    const VariableEntry& entry = g_Variables[s.mVariable];
    switch (s.mKind) {
        case kUserVariable:
            if (entry.mType == kbn::kTypeString) return false;
            // An empty variable reads as 0; its storage has no first element to point at.
            if (entry.mCount <= 0) {
                s.mRun = kReadInt;
                s.mBound = &kZero;
            } else if (entry.mType == kbn::kTypeInt) {
                s.mRun = kReadInt;
                // A plain name means element 0. Only the address is bound, so a value assigned
                // later in the same epoch is seen without a new binding.
                s.mBound = entry.mInts.data();
            } else if (entry.mType == kbn::kTypeReal) {
                s.mRun = kReadReal;
                s.mBound = entry.mReals.data();
            } else {
                s.mRun = kReadInt;
                s.mBound = &kZero;
            }
            return true;
        case kSystemVariable: return BindSystemVariable(s);
        case kElement:
            if (entry.mType == kbn::kTypeString) return false;
            // Elements of user variables are read straight from the entry, while those of system
            // variables go through ReadInt.
            s.mRun = s.mVariable < kbn::kFirstUserVariable ? kReadElementOfSystem : kReadElementOfUser;
            s.mBound = &entry;
            return true;
        default:  // kElementIndex
            // Only the position is computed, so a text variable is accepted here; text assignments
            // use this for their targets.
            s.mRun = kReadElementIndex;
            s.mBound = &entry;
            return true;
    }
}

}  // namespace

// Decoding reads no variable's value, so the same program can be kept and bound again in later
// epochs. After a failure `out` is empty.
bool PrepareInt(std::span<const uint8_t> bytes, uint8_t type, bool elementIndex, PreparedInt& out) {
    out = PreparedInt{};
    // Types 2 and 4 evaluate with real arithmetic.
    if (type == kbn::kExprReal || type == kbn::kExprStringReal) return false;
    Preparer preparer(out);
    if (preparer.Run(bytes, elementIndex)) {
        out.mShape = elementIndex ? kShapeProgram : ShapeOf(out.mSteps);
        return true;
    }
    out = PreparedInt{};
    return false;
}

bool BindPrepared(PreparedInt& program) {
    // The epoch is noted even when binding fails, so a caller that compares epochs need not try
    // again until the variables change.
    program.mEpoch = g_VariableEpoch;
    // Stays false when a step fails, because the steps before it may already be rebound while the
    // rest are not.
    program.mBound = false;
    for (PreparedStep& s : program.mSteps)
        if (!BindStep(s)) return false;
    program.mBound = true;
    return true;
}

// Needs a program bound in the current epoch. It returns false only for a subscript outside its
// dimension, and `out` is then not written. The context may be null when no step reads from it, as
// with constant subscripts.
bool prepared::RunProgram(const PreparedInt& program, const ExecContext* context, int64_t& out) {
    int64_t stack[kLargestStack];
    size_t top = 0;
    // An operator combines the top slot into the one below it.
    auto apply = [&](auto op) {
        // The lower slot is the left operand. For 7 - 2 the stack holds 7 and 2; top drops from 2
        // to 1 and 5 replaces the 7.
        --top;
        stack[top - 1] = op(static_cast<uint64_t>(stack[top - 1]), static_cast<uint64_t>(stack[top]));
    };
    // Comparisons take the slots as signed numbers; as unsigned ones, -1 would be greater than 1.
    auto compare = [&](auto op) {
        --top;
        stack[top - 1] = op(stack[top - 1], stack[top]) ? 1 : 0;
    };
    for (const PreparedStep& s : program.mSteps) {
        switch (s.mRun) {
            case kReadConstant: stack[top++] = s.mValue; break;
            case kReadInt: stack[top++] = *static_cast<const int64_t*>(s.mBound); break;
            case kReadIntParameter: stack[top++] = FrameInt<true>(context, s.mElement); break;
            case kReadIntReturn: stack[top++] = FrameInt<false>(context, s.mElement); break;
            case kReadElementOfUser:
            case kReadElementOfSystem:
            case kReadElementIndex: {
                const VariableEntry& entry = *static_cast<const VariableEntry*>(s.mBound);
                // The subscripts stay readable above the lowered top until the result overwrites
                // the first of them. Without subscripts the result takes a new slot.
                top -= s.mCount;
                int64_t element = 0;
                if (!Flatten(entry, stack + top, s.mCount, element)) return false;
                // This is the flat position, not a value; the caller still has to test it against
                // the element count.
                if (s.mRun == kReadElementIndex) stack[top] = element;
                else if (s.mRun == kReadElementOfUser) stack[top] = NumberElement(entry, element);
                else stack[top] = ReadInt(s.mVariable, element);
                ++top;
                break;
            }
            case kRunNegate: stack[top - 1] = WrapInt(0u - static_cast<uint64_t>(stack[top - 1])); break;
            // Addition, subtraction and multiplication run on unsigned values, so an overflow
            // wraps around and is not undefined behaviour.
            case kRunOperator + (kAdd - kAdd): apply([](uint64_t a, uint64_t b) { return WrapInt(a + b); }); break;
            case kRunOperator + (kSub - kAdd): apply([](uint64_t a, uint64_t b) { return WrapInt(a - b); }); break;
            case kRunOperator + (kMul - kAdd): apply([](uint64_t a, uint64_t b) { return WrapInt(a * b); }); break;
            case kRunOperator + (kDiv - kAdd):
                // Division depends on the sign, so the operands are turned back into signed
                // numbers first; remainder does the same.
                apply([](uint64_t a, uint64_t b) { return Binary(kDiv, WrapInt(a), WrapInt(b)); });
                break;
            case kRunOperator + (kMod - kAdd):
                apply([](uint64_t a, uint64_t b) { return Binary(kMod, WrapInt(a), WrapInt(b)); });
                break;
            case kRunOperator + (kEqual - kAdd): compare([](int64_t a, int64_t b) { return a == b; }); break;
            case kRunOperator + (kNotEqual - kAdd): compare([](int64_t a, int64_t b) { return a != b; }); break;
            case kRunOperator + (kGreater - kAdd): compare([](int64_t a, int64_t b) { return a > b; }); break;
            case kRunOperator + (kLess - kAdd): compare([](int64_t a, int64_t b) { return a < b; }); break;
            case kRunOperator + (kGreaterEqual - kAdd): compare([](int64_t a, int64_t b) { return a >= b; }); break;
            case kRunOperator + (kLessEqual - kAdd): compare([](int64_t a, int64_t b) { return a <= b; }); break;
            // Both operands have been evaluated by now, so the logical operators do not skip their
            // right side.
            case kRunOperator + (kLogicalAnd - kAdd): compare([](int64_t a, int64_t b) { return a != 0 && b != 0; }); break;
            case kRunOperator + (kLogicalOr - kAdd): compare([](int64_t a, int64_t b) { return a != 0 || b != 0; }); break;
            case kRunOperator + (kBitAnd - kAdd): apply([](uint64_t a, uint64_t b) { return WrapInt(a & b); }); break;
            case kRunOperator + (kBitOr - kAdd): apply([](uint64_t a, uint64_t b) { return WrapInt(a | b); }); break;
            case kRunOperator + (kBitXor - kAdd): apply([](uint64_t a, uint64_t b) { return WrapInt(a ^ b); }); break;
            // The remaining codes are single reads, such as real variables, the loop counter and
            // system variables; each pushes one value.
            default: stack[top++] = ReadValue(s, context); break;
        }
    }
    // The result is the bottom slot, so if an expression leaves several values, the first one
    // counts.
    out = stack[0];
    return true;
}

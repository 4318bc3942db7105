#include "commands/prepared_text.h"

#include <cstring>
#include <string_view>

#include "script/expression.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

// Joins longer than this are the machine's (its stack holds them all the same).
constexpr size_t kLargestJoin = 8;

struct Instruction {
    uint8_t mOpcode = 0;
    const uint8_t* mOperand = nullptr;
    uint32_t mLength = 0;
    size_t mStart = 0;  // where the instruction starts
    size_t mEnd = 0;    // where the next one starts
};

bool NextInstruction(std::span<const uint8_t> bytes, size_t pos, Instruction& out) {
    if (bytes.size() - pos < kbn::kInstructionHeaderSize) return false;
    out.mOpcode = bytes[pos];
    out.mLength = static_cast<uint32_t>(bytes[pos + 1]) | (static_cast<uint32_t>(bytes[pos + 2]) << 8);
    out.mStart = pos;
    pos += kbn::kInstructionHeaderSize;
    if (out.mLength > bytes.size() - pos) return false;
    out.mOperand = bytes.data() + pos;
    out.mEnd = pos + out.mLength;
    return true;
}

// A user variable named without a marker: its number.
bool UserVariable(const Instruction& in, uint32_t& number) {
    if (in.mLength != kbn::kVariableOperandSize || in.mOperand[0] == kbn::kMarkerBackquote ||
        in.mOperand[0] == kbn::kMarkerHash)
        return false;
    number = static_cast<uint32_t>(in.mOperand[1]) | (static_cast<uint32_t>(in.mOperand[2]) << 8);
    return number >= kbn::kFirstUserVariable;
}

// One operand from `pos`: a literal, a variable, or an element up to its closing instruction.
bool ReadOperand(std::span<const uint8_t> bytes, size_t& pos, TextOperand& out) {
    Instruction in;
    if (!NextInstruction(bytes, pos, in)) return false;
    if (in.mOpcode == kbn::kOpString) {
        if (in.mLength < 1) return false;
        out.mKind = 0;
        DecodeStringLiteral(in.mOperand, in.mLength, out.mLiteral);
        out.mLiteralCharge = in.mLength - 1;
        pos = in.mEnd;
        return true;
    }
    if (!UserVariable(in, out.mVariable)) return false;
    if (in.mOpcode == kbn::kOpVariable) {
        out.mKind = 1;
        pos = in.mEnd;
        return true;
    }
    if (in.mOpcode != kbn::kOpSubscript) return false;
    size_t depth = 0, close = 0, end = 0;
    for (Instruction next = in;;) {
        if (next.mOpcode == kbn::kOpSubscript) {
            ++depth;
        } else if (next.mOpcode == kbn::kOpClose && --depth == 0) {
            close = next.mStart;
            end = next.mEnd;
            break;
        }
        if (!NextInstruction(bytes, next.mEnd, next)) return false;
    }
    out.mKind = 2;
    if (!PrepareInt(bytes.subspan(pos, end - pos), kbn::kExprInt, true, out.mElement)) return false;
    out.mOneSubscript = out.mElement.mSteps.back().mCount == 1 &&
                        PrepareValue(bytes.subspan(in.mEnd, close - in.mEnd), kbn::kExprInt, out.mSubscript);
    pos = end;
    return true;
}

// The flat index of an element operand; false when the machine must evaluate it (it then
// reports a subscript outside its dimension).
bool Element(TextOperand& o, const ExecContext& context, int64_t& element) {
    if (!o.mOneSubscript) return RunBound(o.mElement, &context, element);
    if (!ReadPrepared(o.mSubscript, context, element)) return false;
    const VariableEntry& entry = g_Variables[o.mVariable];
    // As the machine checks it: the low 32 bits against the size, a missing dimension passing.
    int32_t size = entry.mDimCount > 0 ? entry.mDims[0] : 0;
    return static_cast<uint32_t>(element) <= static_cast<uint32_t>(size) - 1u;
}

bool BindText(PreparedText& text) {
    text.mEpoch = g_VariableEpoch;
    text.mBound = false;
    for (TextOperand& o : text.mOperands) {
        if (o.mKind == 0) continue;
        if (o.mVariable >= g_Variables.size() || g_Variables[o.mVariable].mType != kbn::kTypeString) return false;
        if (o.mKind == 2 && !BindPrepared(o.mElement)) return false;
    }
    text.mBound = true;
    return true;
}

// The text of one operand, adding what the machine charges for pushing it; false when the
// machine must evaluate it.
bool OperandText(TextOperand& o, const ExecContext& context, std::string_view& out, size_t& charge) {
    if (o.mKind == 0) {
        charge += o.mLiteralCharge;
        out = o.mLiteral;
        return true;
    }
    int64_t element = 0;
    if (o.mKind == 2 && !Element(o, context, element)) return false;
    const char* bytes = ReadString(o.mVariable, element);
    out = bytes != nullptr ? std::string_view(bytes) : std::string_view();
    charge += out.size();
    return true;
}

bool Bound(PreparedText& text) {
    if (text.mEpoch != g_VariableEpoch) [[unlikely]]
        BindText(text);
    return text.mBound;
}

}  // namespace

bool PrepareText(std::span<const uint8_t> bytes, uint8_t type, PreparedText& out) {
    out = PreparedText{};
    // Type 4 evaluates subscripts with real arithmetic.
    if (type != kbn::kExprInt && type != kbn::kExprStringInt) return false;
    size_t pos = 0;
    while (out.mOperands.size() < kLargestJoin) {
        TextOperand operand;
        if (!ReadOperand(bytes, pos, operand)) break;
        out.mOperands.push_back(std::move(operand));
        if (out.mOperands.size() > 1) {
            Instruction join;
            if (!NextInstruction(bytes, pos, join) || join.mOpcode != kbn::kOpAdd) break;
            pos = join.mEnd;
        }
        if (pos == bytes.size()) return true;
    }
    out = PreparedText{};
    return false;
}

bool PrepareTextComparison(std::span<const uint8_t> bytes, uint8_t type, PreparedText& left, PreparedText& right,
                           bool& equal) {
    left = PreparedText{};
    right = PreparedText{};
    if (type != kbn::kExprInt && type != kbn::kExprStringInt) return false;
    TextOperand a, b;
    Instruction compare;
    size_t pos = 0;
    if (!ReadOperand(bytes, pos, a) || !ReadOperand(bytes, pos, b) || !NextInstruction(bytes, pos, compare) ||
        compare.mEnd != bytes.size() || (compare.mOpcode != kbn::kOpEqual && compare.mOpcode != kbn::kOpNotEqual))
        return false;
    equal = compare.mOpcode == kbn::kOpEqual;
    left.mOperands.push_back(std::move(a));
    right.mOperands.push_back(std::move(b));
    return true;
}

bool JoinText(PreparedText& text, const ExecContext& context, std::string& out, size_t& charge) {
    if (!Bound(text)) return false;
    out.clear();
    // What the machine charges: each text it pushes, and each it appends once more.
    for (size_t i = 0; i < text.mOperands.size(); ++i) {
        std::string_view operand;
        if (!OperandText(text.mOperands[i], context, operand, charge)) return false;
        if (i > 0) charge += operand.size();
        if (charge > kStringBytesLimit) return false;
        out.append(operand);
    }
    return true;
}

bool ReadText(PreparedText& text, const ExecContext& context, std::string_view& out, size_t& charge) {
    return Bound(text) && text.mOperands.size() == 1 && OperandText(text.mOperands[0], context, out, charge) &&
           charge <= kStringBytesLimit;
}

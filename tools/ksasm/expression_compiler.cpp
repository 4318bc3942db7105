/*
 * Translates an expression tree into the engine's bytecode, operands first and operator after,
 * each instruction being an opcode, a two-byte length and its operand. The tree walk returns a
 * static type at every node, with 0 for an error whose message is already set, and notes in the
 * output whether real values and variables take part. ParseTypePrefix runs before the expression
 * is parsed, and DefaultExpressionType after compiling, when no prefix gave a type.
 */
#include "expression_compiler.h"

#include <bit>
#include <cstring>
#include <limits>

#include "common/kbn_layout.h"
#include "common/sjis.h"

namespace ksasm {

namespace {

constexpr uint8_t kTypeInt = kbn::kTypeInt;
constexpr uint8_t kTypeReal = kbn::kTypeReal;
constexpr uint8_t kTypeString = kbn::kTypeString;

struct BinaryOpcode {
    std::string_view mSymbol;
    uint8_t mOpcode;
    bool mGivesTruth;  // a comparison or logical operator: the result is 1 or 0
};

// Covers every operator in the parser's precedence table. One added there but not here would parse
// and then fail as an unknown operator.
constexpr BinaryOpcode kBinaryOpcodes[] = {
    {"+", kbn::kOpAdd, false},           {"-", kbn::kOpSub, false},          {"*", kbn::kOpMul, false},
    {"/", kbn::kOpDiv, false},           {"%", kbn::kOpMod, false},          {"==", kbn::kOpEqual, true},
    {"!=", kbn::kOpNotEqual, true},      {">", kbn::kOpGreater, true},       {"<", kbn::kOpLess, true},
    {">=", kbn::kOpGreaterEqual, true},  {"<=", kbn::kOpLessEqual, true},    {"&&", kbn::kOpLogicalAnd, true},
    {"||", kbn::kOpLogicalOr, true},     {"&", kbn::kOpBitAnd, false},       {"|", kbn::kOpBitOr, false},
    {"^", kbn::kOpBitXor, false},
};

// Low byte first: 300 in two bytes gives 2C 01. Negative values arrive in two's complement, so -2
// in one byte is FE. `count` must not exceed 8, or the shift would pass the width of the value.
std::vector<uint8_t> LeBytes(uint64_t value, size_t count) {
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}

// A marker of 0 means the name was written without one and becomes the value marker. Variable
// number 1000 is stored as E8 03.
std::vector<uint8_t> VariableOperand(uint8_t marker, uint16_t number) {
    return {marker ? marker : kbn::kMarkerValue, static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8)};
}

class Compiler {
public:
    Compiler(const VariableLookup& lookup, CompiledExpression& out, std::string& error)
        : mLookup(lookup), mOut(out), mError(error) {}

    // Compiles `e` and returns its static type, or 0 after an error.
    uint8_t Node(const Expr& e, int depth) {
        switch (e.mKind) {
            case Expr::Kind::Integer: return Integer(e);
            case Expr::Kind::Real:
                // `depth` counts enclosing subscripts, not tree levels. A real inside a subscript,
                // as in "a[1.5]", says nothing about the type of the result, whereas the one in
                // "a[1] + 1.5" does.
                if (depth == 0) mOut.mUsesReal = true;
                AppendInstruction(mOut.mBytes, kbn::kOpReal, LeBytes(std::bit_cast<uint64_t>(e.mReal), 8));
                return kTypeReal;
            case Expr::Kind::String: {
                std::vector<uint8_t> operand;
                if (!EncodeStringOperand(e.mText, operand, mError)) return 0;
                AppendInstruction(mOut.mBytes, kbn::kOpString, operand);
                return kTypeString;
            }
            case Expr::Kind::Variable: return Variable(e, depth);
            case Expr::Kind::Unary: {
                uint8_t type = Node(*e.mArgs[0], depth);
                if (type == 0) return 0;
                if (e.mOp == "!") {
                    // Logical not has no opcode of its own here: "!x" compiles to x, the constant
                    // 0 and an equality test, so its type is int whatever x is.
                    AppendInstruction(mOut.mBytes, kbn::kOpInt8, {0});
                    AppendInstruction(mOut.mBytes, kbn::kOpEqual, {});
                    return kTypeInt;
                }
                AppendInstruction(mOut.mBytes, kbn::kOpNegate, {});
                return type;
            }
            case Expr::Kind::Binary: return Binary(e, depth);
            case Expr::Kind::Call: return Call(e, depth);
        }
        return 0;
    }

private:
    uint8_t Fail(std::string message) {
        mError = std::move(message);
        return 0;
    }

    uint8_t Integer(const Expr& e) {
        constexpr uint64_t kLargest = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
        // Decimal literals may reach 9223372036854775807, or one more behind a minus. Hexadecimal
        // ones skip the test because all 64 bits are allowed.
        if (!e.mHex && e.mInteger > kLargest + (e.mNegated ? 1 : 0))
            return Fail("integer " + std::string(e.mNegated ? "-" : "") + std::to_string(e.mInteger) +
                        " does not fit in 64 bits");
        // Wraps modulo 2^64 like the machine: a hexadecimal literal is a bit pattern.
        int64_t value = static_cast<int64_t>(e.mNegated ? uint64_t{0} - e.mInteger : e.mInteger);
        // Picks the narrowest signed width that holds the value: 127 takes one byte, 200 takes
        // two. 0xFFFFFFFFFFFFFFFF has become -1 by now and also takes one byte.
        if (value >= INT8_MIN && value <= INT8_MAX) {
            AppendInstruction(mOut.mBytes, kbn::kOpInt8, LeBytes(static_cast<uint64_t>(value), 1));
        } else if (value >= INT16_MIN && value <= INT16_MAX) {
            AppendInstruction(mOut.mBytes, kbn::kOpInt16, LeBytes(static_cast<uint64_t>(value), 2));
        } else if (value >= INT32_MIN && value <= INT32_MAX) {
            AppendInstruction(mOut.mBytes, kbn::kOpInt32, LeBytes(static_cast<uint64_t>(value), 4));
        } else {
            AppendInstruction(mOut.mBytes, kbn::kOpInt64, LeBytes(static_cast<uint64_t>(value), 8));
        }
        return kTypeInt;
    }

    uint8_t Variable(const Expr& e, int depth) {
        const VariableInfo* var = mLookup(e.mText);
        if (!var) return Fail("unknown variable " + e.mText);
        mOut.mReadsVariables = true;
        // System variables escape the dimension checks: their subscript count is not compared, and
        // a bare name is not turned into a whole-array operand.
        bool system = var->mNumber < kbn::kFirstUserVariable;
        if (e.mSubscripted) {
            if (!system && e.mArgs.size() != var->mDimCount)
                return Fail(e.mText + " has " + std::to_string(var->mDimCount) + " dimension(s) but " +
                            std::to_string(e.mArgs.size()) + " subscript(s) are given");
            AppendInstruction(mOut.mBytes, kbn::kOpSubscript, VariableOperand(e.mMarker, var->mNumber));
            // The subscripts' code follows in order without separators, and the close instruction
            // marks where the last one ends. The higher depth keeps their reals out of mUsesReal.
            for (const auto& subscript : e.mArgs)
                if (Node(*subscript, depth + 1) == 0) return 0;
            AppendInstruction(mOut.mBytes, kbn::kOpClose, {});
        } else if (e.mWhole || (!system && var->mDimCount > 0)) {
            // A user array named without brackets compiles exactly like "name[]". The static type
            // is int whatever the elements hold.
            AppendInstruction(mOut.mBytes, kbn::kOpWhole, VariableOperand(e.mMarker, var->mNumber));
            return kTypeInt;
        } else {
            AppendInstruction(mOut.mBytes, kbn::kOpVariable, VariableOperand(e.mMarker, var->mNumber));
        }
        // A reference counts as int even for a real or string variable, and returning here leaves
        // mUsesReal untouched.
        if (e.mMarker) return kTypeInt;
        if (var->mType == kTypeReal && depth == 0) mOut.mUsesReal = true;
        return var->mType;
    }

    // Emits the left operand, the right operand, then the operator. "&&" and "||" get no jump, so
    // the code of both sides is always present.
    uint8_t Binary(const Expr& e, int depth) {
        uint8_t left = Node(*e.mArgs[0], depth);
        if (left == 0) return 0;
        uint8_t right = Node(*e.mArgs[1], depth);
        if (right == 0) return 0;
        for (const BinaryOpcode& op : kBinaryOpcodes) {
            if (op.mSymbol != e.mOp) continue;
            AppendInstruction(mOut.mBytes, op.mOpcode, {});
            if (op.mGivesTruth) return kTypeInt;
            // A string on either side makes the result a string, then a real makes it real: 1 +
            // 2.5 is real. Comparisons have already returned int, even between two strings.
            if (left == kTypeString || right == kTypeString) return kTypeString;
            return left == kTypeReal || right == kTypeReal ? kTypeReal : kTypeInt;
        }
        return Fail("unknown operator " + e.mOp);
    }

    uint8_t Call(const Expr& e, int depth) {
        if (e.mText != "str" && e.mText != "num") return Fail("unknown function " + e.mText + " (str and num exist)");
        if (Node(*e.mArgs[0], depth) == 0) return 0;
        bool toString = e.mText == "str";
        AppendInstruction(mOut.mBytes, toString ? kbn::kOpToString : kbn::kOpToNumber, {});
        return toString ? kTypeString : kTypeInt;
    }

    const VariableLookup& mLookup;
    CompiledExpression& mOut;
    std::string& mError;
};

}  // namespace

// The length field has 16 bits, so an operand may hold at most 65535 bytes. EncodeStringOperand
// enforces that for text, the only operand built here that varies freely in length. The value 300
// as a two-byte integer gives the opcode, 02 00, 2C 01.
void AppendInstruction(std::vector<uint8_t>& out, uint8_t opcode, const std::vector<uint8_t>& operand) {
    out.push_back(opcode);
    out.push_back(static_cast<uint8_t>(operand.size()));
    out.push_back(static_cast<uint8_t>(operand.size() >> 8));
    out.insert(out.end(), operand.begin(), operand.end());
}

bool EncodeStringOperand(std::string_view text, std::vector<uint8_t>& operand, std::string& error) {
    // The bytes the engine looks at (not the trail bytes of double-byte characters) must not
    // contain the delimiter.
    bool seen[256] = {};
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t b = static_cast<uint8_t>(text[i]);
        if (IsSjisLeadByte(b)) {
            if (i + 1 == text.size()) {
                error = "a text cannot end in a lone Shift-JIS lead byte";
                return false;
            }
            ++i;
        }
        seen[b] = true;
    }
    uint8_t delimiter = 0;
    for (int candidate : {'"', '\'', '|', '~', '^', '$', '`'})
        if (!seen[candidate]) {
            delimiter = static_cast<uint8_t>(candidate);
            break;
        }
    // When all the preferred marks occur in the text, any other unused ASCII byte will do, even a
    // letter or a control code. Backslash is left out because it is the escape character.
    for (int candidate = 1; delimiter == 0 && candidate < 0x80; ++candidate)
        if (!seen[candidate] && candidate != '\\') delimiter = static_cast<uint8_t>(candidate);
    if (delimiter == 0) {
        error = "a text that holds every ASCII byte cannot be written as a literal";
        return false;
    }
    operand.clear();
    operand.push_back(delimiter);
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t b = static_cast<uint8_t>(text[i]);
        operand.push_back(b);
        // A trail byte is copied as it is, even when it equals a backslash: 95 5C stays two bytes,
        // while a lone 5C is doubled. Reading one byte ahead stays in range because the first loop
        // refused a lead byte at the end.
        if (IsSjisLeadByte(b)) operand.push_back(static_cast<uint8_t>(text[++i]));
        else if (b == '\\') operand.push_back('\\');
    }
    operand.push_back(delimiter);
    // Counts the two delimiters and the doubled backslashes, so 65533 plain bytes are the longest
    // text that fits.
    if (operand.size() > UINT16_MAX) {
        error = "a text of " + std::to_string(text.size()) + " bytes does not fit the 65535 bytes of an operand";
        return false;
    }
    return true;
}

bool CompileExpression(const Expr& expr, const VariableLookup& lookup, CompiledExpression& out, std::string& error) {
    // Reset before compiling, since the walk only appends bytes and sets flags. After a failure
    // `out` holds whatever code was emitted up to that point.
    out = CompiledExpression{};
    Compiler compiler(lookup, out, error);
    uint8_t type = compiler.Node(expr, 0);
    if (type == 0) return false;
    out.mStaticType = type;
    out.mIsConstantString = expr.mKind == Expr::Kind::String;
    if (out.mIsConstantString) out.mConstantString = expr.mText;
    // Looks only at the root node, so "x[1]", "x[]" and "#x" count as variables too, but "x + 0"
    // does not.
    out.mIsVariable = expr.mKind == Expr::Kind::Variable;
    return true;
}

bool ParseTypePrefix(const std::vector<Token>& tokens, size_t& pos, uint8_t& type, std::string& error) {
    type = 0;
    static constexpr std::pair<std::string_view, uint8_t> kPrefixes[] = {
        {"int", kbn::kExprInt}, {"real", kbn::kExprReal}, {"str", kbn::kExprStringInt}, {"realstr", kbn::kExprStringReal}};
    // Without a "word:" at the start the call succeeds with type 0 and `pos` unmoved. Expressions
    // themselves have no ":", so an unknown word before one is reported as a wrong prefix, not
    // looked up as a variable.
    if (tokens[pos].mKind != TokenKind::Identifier || tokens[pos + 1].mKind != TokenKind::Symbol ||
        tokens[pos + 1].mText != ":")
        return true;
    for (const auto& [word, code] : kPrefixes)
        if (tokens[pos].mText == word) type = code;
    if (type == 0) {
        error = "unknown expression type " + tokens[pos].mText + ": (int, real, str or realstr)";
        return false;
    }
    pos += 2;
    return true;
}

// A string slot or a string result takes the plain string type, so the realstr type comes only
// from an explicit prefix. Otherwise mUsesReal decides, not the static type: "1.5 == x" yields an
// int but is recorded as real.
uint8_t DefaultExpressionType(const CompiledExpression& expr, uint8_t valueKind) {
    if (valueKind == kbn::kValueString || expr.mStaticType == kTypeString) return kbn::kExprStringInt;
    return expr.mUsesReal ? kbn::kExprReal : kbn::kExprInt;
}

}  // namespace ksasm

/*
 * Checks how expression text becomes the byte sequence the machine runs, operands first and
 * operators after them. Compile takes a text through Tokenize, ParseExpression and
 * CompileExpression with a small fixed set of variables, and CompiledHex turns the result or the
 * error into one string, so a table of text pairs can cover both. Two further tests call
 * EncodeStringOperand for the bytes of string constants and DefaultExpressionType for the type an
 * expression gets when the script names none.
 */
#include "ksasm/expression_compiler.h"

#include <gtest/gtest.h>

#include "common/kbn_layout.h"
#include "tools_test_support.h"

using namespace kbnwrite;
using namespace ksasm;

namespace {

// a int 1000, r real 1001, s str 1002, t int[2, 3] 1003; system variables 48 and 50.
const VariableInfo* Lookup(std::string_view name) {
    // Static, because the function hands out pointers that must stay valid after it returns. The
    // three values are number, type and count of dimensions, the last being what subscripts are
    // checked against.
    static const VariableInfo a{1000, 1, 0}, r{1001, 2, 0}, s{1002, 3, 0}, t{1003, 1, 2}, loop{48, 1, 0},
        ref{50, 1, 1};
    if (name == "a") return &a;
    if (name == "r") return &r;
    if (name == "s") return &s;
    if (name == "t") return &t;
    if (name == "LOOP_COUNT") return &loop;
    if (name == "REF_INT") return &ref;
    return nullptr;
}

bool Compile(const std::string& text, CompiledExpression& out, std::string& error) {
    std::vector<Token> tokens;
    if (!Tokenize(text, tokens, error)) return false;
    // ParseExpression moves pos past the tokens it uses and stops at the first one that does not
    // belong to the expression.
    size_t pos = 0;
    std::unique_ptr<Expr> tree;
    // The order matters: the tree is only there to be read once parsing has succeeded, and ||
    // stops at the first failure with that step's error.
    if (!ParseExpression(tokens, pos, tree, error) || !CompileExpression(*tree, Lookup, out, error)) return false;
    // An expression can be complete before the text is, as in "1 2". Without this check the rest
    // would be dropped silently.
    if (tokens[pos].mKind != TokenKind::End) {
        error = "trailing " + tokens[pos].mText;
        return false;
    }
    return true;
}

std::string CompiledHex(const std::string& text) {
    CompiledExpression out;
    std::string error;
    // Hex digits hold no colon, so an "error: " result cannot be mistaken for bytes.
    return Compile(text, out, error) ? Hex(out.mBytes) : "error: " + error;
}

}  // namespace

TEST(ExpressionCompiler, InfixBecomesThePostfixOfTheMachine) {
    // Numbers go low byte first: variable 1000 is 0x3e8 and appears as e803. 200 is past the
    // signed byte range and takes two bytes, while 0xFFFFFFFFFFFFFFFF wraps to -1 and fits in one.
    // A minus before a constant becomes part of it, but before a variable it is an operation of
    // its own. "!a" compiles to a comparison with 0, with the same code as "==".
    const std::pair<const char*, const char*> cases[] = {
        // constants take the smallest form
        {"1", "42010001"},
        {"-5", "420100fb"},
        {"200", "570200c800"},
        {"-129", "5702007fff"},
        {"70000", "49040070110100"},
        {"0x100000000", "4c08000000000001000000"},
        {"-9223372036854775808", "4c08000000000000000080"},
        {"0xFFFFFFFFFFFFFFFF", "420100ff"},
        {"1.5", "460800" "000000000000f83f"},
        {"-2.5", "460800" "00000000000004c0"},
        {"\"ab\"", "4d040022616222"},
        // variables: value, both reference marks, element, whole variable
        {"a", "48030020e803"},
        {"#a", "48030023e803"},
        {"`a", "48030060e803"},
        {"t[1, 2]", "56030020eb03" "42010001" "42010002" "290000"},
        {"t[1][2]", "56030020eb03" "42010001" "42010002" "290000"},
        {"#t[1, 2]", "56030023eb03" "42010001" "42010002" "290000"},
        {"t", "76030020eb03"},
        {"t[]", "76030020eb03"},
        {"LOOP_COUNT", "480300203000"},
        {"REF_INT[#a]", "560300203200" "48030023e803" "290000"},
        // operators by precedence, left to right
        {"a + 1 * 2", "48030020e803" "42010001" "42010002" "2a0000" "2b0000"},
        {"(a + 1) * 2", "48030020e803" "42010001" "2b0000" "42010002" "2a0000"},
        {"a - 1 - 2", "48030020e803" "42010001" "2d0000" "42010002" "2d0000"},
        {"a / 2 % 3", "48030020e803" "42010002" "2f0000" "42010003" "250000"},
        {"a - -1", "48030020e803" "420100ff" "2d0000"},
        {"-a", "48030020e803" "520000"},
        {"!a", "48030020e803" "42010000" "3d0000"},
        {"str(a)", "48030020e803" "730000"},
        {"num(s)", "48030020ea03" "690000"},
        {"a == 1", "48030020e803" "42010001" "3d0000"},
        {"a != 1", "48030020e803" "42010001" "210000"},
        {"a > 1", "48030020e803" "42010001" "3e0000"},
        {"a < 1", "48030020e803" "42010001" "3c0000"},
        {"a >= 1", "48030020e803" "42010001" "5a0000"},
        {"a <= 1", "48030020e803" "42010001" "530000"},
        {"a && 1 || 0", "48030020e803" "42010001" "260000" "42010000" "7c0000"},
        {"a & 1 | 2 ^ 3", "48030020e803" "42010001" "410000" "42010002" "42010003" "5e0000" "4f0000"},
        {"a < 1 == 1", "48030020e803" "42010001" "3c0000" "42010001" "3d0000"},
    };
    for (const auto& [text, hex] : cases) EXPECT_EQ(CompiledHex(text), hex) << text;
}

TEST(ExpressionCompiler, MistakesAreRefused) {
    // 9223372036854775808 is one more than a signed 64-bit value can hold and is refused here,
    // although the same digits after a minus are accepted above. The limit therefore has to be
    // tested together with the sign.
    const std::pair<const char*, const char*> cases[] = {
        {"b", "unknown variable b"},
        {"t[1]", "2 dimension(s) but 1 subscript(s)"},
        {"9223372036854775808", "does not fit in 64 bits"},
        {"-9223372036854775809", "does not fit in 64 bits"},
        {"foo(1)", "unknown function foo"},
        {"a +", "an expression is missing"},
        {"(a", "expected \")\""},
        {"# a", "reference mark"},
        {"t[1", "expected \"]\""},
        {"\"abc", "not closed"},
        {"0x", "1 to 16 digits"},
        {"0x12345678901234567", "1 to 16 digits"},
        {"12ab", "runs into"},
        {"\"\\q\"", "unknown escape"},
        {"\"\\x4\"", "two hexadecimal digits"},
        {"\"\xF0\x9F\x98\x80\"", "without a Shift-JIS form"},
        {"\"\\x81\"", "lone Shift-JIS lead byte"},
    };
    for (const auto& [text, message] : cases) {
        std::string hex = CompiledHex(text);
        // Checked apart from the message, so that a text which compiles by mistake is noticed as
        // such.
        EXPECT_NE(hex.find("error: "), std::string::npos) << text;
        EXPECT_NE(hex.find(message), std::string::npos) << text << " -> " << hex;
    }
}

TEST(ExpressionCompiler, StringLiteralsSurviveTheMachinesEscapes) {
    // The input is already in Shift-JIS bytes. In "\x83\x5c" the second byte has the value of a
    // backslash but belongs to a two-byte character; doubling it would change the text. With the
    // usual delimiters all used up by the text, byte 01 serves instead.
    const std::pair<std::string, std::string> cases[] = {
        // a delimiter that does not occur in the text
        {"a\"b", "27612262" "27"},
        {"\"'|~^$`", "01" "22277c7e5e2460" "01"},
        // backslashes are doubled; line feeds and tabs go as bytes
        {"a\\b", "22615c5c6222"},
        {"a\nb\t", "22610a620922"},
        // the byte after a lead byte is copied unexamined by the machine: no doubling, and a
        // delimiter there does not end the text
        {"\x83\x5c", "22835c22"},
        {"\x81\x22", "22812222"},
        // half-width katakana are single bytes
        {"\xB1", "22b122"},
    };
    for (const auto& [text, hex] : cases) {
        std::vector<uint8_t> operand;
        std::string error;
        ASSERT_TRUE(EncodeStringOperand(text, operand, error)) << error;
        EXPECT_EQ(Hex(operand), hex);
    }
    std::vector<uint8_t> operand;
    std::string error;
    // The operand holds the text and its two delimiters; a backslash takes two bytes.
    EXPECT_TRUE(EncodeStringOperand(std::string(65533, 'x'), operand, error));
    // The length has to fit in 16 bits: 65533 characters and two delimiters make 65535, the
    // largest such value, and one more character is too many.
    EXPECT_FALSE(EncodeStringOperand(std::string(65534, 'x'), operand, error));
    // 32767 backslashes are doubled to 65534 bytes, and the delimiters bring that to 65536, one
    // past the limit.
    EXPECT_FALSE(EncodeStringOperand(std::string(32767, '\\'), operand, error));
}

TEST(ExpressionCompiler, DefaultExpressionTypes) {
    struct Case {
        const char* mText;
        uint8_t mKind;
        uint8_t mType;
    };
    // The second column is the kind of the argument that receives the value. A string argument
    // makes even the integer "a" a string, while a numeric or raw one leaves the choice to the
    // expression. A real value inside a subscript does not make the whole expression real.
    const Case cases[] = {
        {"a + 1", kbn::kValueNumeric, kbn::kExprInt},
        {"1.5", kbn::kValueNumeric, kbn::kExprReal},
        {"a * 1.5", kbn::kValueRaw, kbn::kExprReal},
        {"r > 0", kbn::kValueNumeric, kbn::kExprReal},      // a comparison of reals wants real arithmetic
        {"t[r, 1]", kbn::kValueNumeric, kbn::kExprInt},     // subscripts are integer anyway
        {"\"a\"", kbn::kValueNumeric, kbn::kExprStringInt},
        {"s + str(a)", kbn::kValueRaw, kbn::kExprStringInt},
        {"a", kbn::kValueString, kbn::kExprStringInt},
        {"str(r)", kbn::kValueString, kbn::kExprStringInt}, // "realstr:" asks for %f
        {"#r", kbn::kValueNumeric, kbn::kExprInt},          // a reference is an integer
    };
    for (const Case& c : cases) {
        CompiledExpression out;
        std::string error;
        // DefaultExpressionType reads the compiled result, so a text that fails to compile ends
        // the test here.
        ASSERT_TRUE(Compile(c.mText, out, error)) << c.mText << ": " << error;
        EXPECT_EQ(DefaultExpressionType(out, c.mKind), c.mType) << c.mText;
    }
}

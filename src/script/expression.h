#pragma once
// The ExpressionMachine: runs a compiled expression (postfix one-byte opcodes with a 16-bit
// operand length) in one of four modes and delivers an integer, a real or a string. Besides
// its value an evaluation leaves the variable it referenced last and two flags.
//
// Every limit is checked: 1024 stack slots, 1023 string values per evaluation, 128 subscript
// levels, operands inside the expression. An expression that breaks one of these fails with a
// reported data error (901040 naming the compiled file) instead of writing past a buffer.
// String values grow to hold any text a variable or the engine gives them; only when one
// evaluation's texts pass 16 MiB together does it fail, with 108240.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Fills the 256-entry opcode table (once at start-up; the table is also valid before).
void BuildExpressionTables();

// Entry points. Types 1 and 3 evaluate with integer arithmetic, 2 and 4 with real arithmetic;
// any other type byte counts as 1 (integer). False after a failure (reported, except the
// silent failures: a variable read in load mode, an invalid hexadecimal text).
bool EvalInt(uint8_t type, const uint8_t* bytes, size_t length, int64_t& out);
bool EvalReal(uint8_t type, const uint8_t* bytes, size_t length, double& out);
bool EvalRealStrict(const uint8_t* bytes, size_t length, double& out);
// Types 1..3 evaluate in mode 3, type 4 in mode 4. The string result is copied into `out`; a
// result that is a number gives the empty text.
bool EvalString(uint8_t type, std::string& out, const uint8_t* bytes, size_t length);

// The text bytes one evaluation may hold in all its string values together: far more than
// any text the engine produces (a message holds 8190 bytes), and a bound for an expression
// that doubles a text again and again.
inline constexpr size_t kStringBytesLimit = size_t{16} << 20;

// The text of a string literal's operand (delimiter, text, delimiter; \n, \t and an escaped
// delimiter; a zero byte ends it), appended to `out`. The evaluation charges the operand's
// length less one against the texts' limit.
void DecodeStringLiteral(const uint8_t* operand, uint32_t length, std::string& out);

// Load mode: while a compiled script loads, variable reads fail and mark the expression as
// not constant; nothing is reported.
void SetLoadMode(bool on);
bool ExprNotConstant();
void ClearExprNotConstant();

// The declaration commands set this around their target evaluation: a variable operand at
// the outermost level pushes nothing, and closing the outermost subscript list pushes nothing.
void SetReferenceOnly(bool on);

// The name of the compiled data file whose expressions are evaluated outside a running
// command (the variable file at start-up); empty: the current thread's script.
void SetExpressionSource(std::string_view fileName);

// What the last evaluation referenced.
uint32_t ExprLastVariable();
int64_t ExprLastElement();
bool ExprWholeVariable();
uint8_t ExprMarkerKind();  // 0 none, 1 '`', 2 '#'
std::span<const int64_t> ExprSubscripts();

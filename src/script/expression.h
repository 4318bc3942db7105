#pragma once
// The ExpressionMachine: runs a compiled expression (postfix one-byte opcodes with a 16-bit
// operand length) in one of four modes and delivers an integer, a real or a string. Besides
// its value an evaluation leaves the variable it referenced last and two flags.
//
// Every limit is checked: 1024 stack slots, 1023 string values of at most 4095 bytes per
// evaluation, 128 subscript levels, operands inside the expression. An expression that breaks
// one fails with a reported data error (901040 naming the compiled file) instead of writing
// past a buffer.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Fills the 256-entry opcode table (once at start-up; the table is also valid before).
void BuildExpressionTables();

// Entry points. Types 1 and 3 evaluate with integer arithmetic, 2 and 4 with real arithmetic;
// any other type byte counts as 1 (integer). False after a failure (reported, except the
// silent failures: a variable read in load mode, an invalid hexadecimal text).
bool EvalInt(uint8_t type, const uint8_t* bytes, size_t length, int64_t& out);
bool EvalReal(uint8_t type, const uint8_t* bytes, size_t length, double& out);
bool EvalRealStrict(const uint8_t* bytes, size_t length, double& out);
// Types 1..3 evaluate in mode 3, type 4 in mode 4. The string result (at most 4095 bytes) is
// copied into `out` (capacity bytes, terminator included) and `outLength` set; a result that
// is a number gives the empty text.
bool EvalString(uint8_t type, char* out, size_t capacity, const uint8_t* bytes, size_t length, size_t& outLength);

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

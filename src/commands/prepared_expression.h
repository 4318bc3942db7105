#pragma once
// Integer expressions prepared once for the commands that run most often (LET and IF): the
// postfix program is decoded into steps over plain int64 values, so an evaluation does no
// decoding, no opcode dispatch through the table and no string bookkeeping. Only what gives
// the expression machine's own result in integer arithmetic is prepared: integer and real
// constants, references, variables and array elements of number type, negation and the
// arithmetic, comparison and logical operators. Everything else (texts, conversions, the
// dereferencing variables, a damaged program) is left to the machine, and so is any
// evaluation that meets a text variable or a subscript outside its dimension at run time,
// which the machine then reports as it always does.

#include <cstdint>
#include <array>
#include <span>
#include <vector>

struct PreparedStep {
    uint8_t mKind;
    uint8_t mCount;      // Element: the number of subscripts
    uint32_t mVariable;  // UserVariable, SystemVariable, Element
    int64_t mValue;      // Constant
};

struct PreparedInt {
    std::vector<PreparedStep> mSteps;
    uint16_t mDepth = 0;  // the largest stack the program needs
    uint8_t mShape = 0;   // one value, or two values and an operator, run without the loop
    // The steps of those two shapes, kept here so that running them reads no other memory.
    std::array<PreparedStep, 3> mSmall{};
};

// Prepares the expression `bytes` of an argument of expression type `type` as EvalInt
// evaluates it: false when the machine must evaluate it. With `elementIndex` the expression
// must be one variable element (or a whole variable), and the program delivers that
// element's flat index instead of its value.
bool PrepareInt(std::span<const uint8_t> bytes, uint8_t type, bool elementIndex, PreparedInt& out);

// Runs a prepared program: false when this evaluation needs the machine.
bool RunPrepared(const PreparedInt& program, int64_t& out);

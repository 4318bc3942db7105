#pragma once
// The state of the one ExpressionMachine and the helpers its opcode handlers share. Only the
// expression files include this; everyone else uses expression.h.

#include <array>
#include <cstdint>
#include <string>

#include "common/kbn_layout.h"
#include "script/expression.h"


struct SubscriptLevel {
    uint16_t mTop;       // stack top when the level opened (the placeholder's slot)
    uint16_t mVariable;
    uint8_t mMarker;
};

struct ExpressionMachine {
    std::array<int64_t, kbn::kStackSlots> mInt{};
    std::array<double, kbn::kStackSlots> mReal{};
    std::array<uint16_t, kbn::kStackSlots> mStr{};  // 0 a number, n > 0 string buffer n
    // Buffer n holds the text of string value n; each keeps its storage for later evaluations.
    std::array<std::string, kbn::kStringBuffers> mBuffers;
    uint16_t mNextString = 1;
    size_t mStringBytes = 0;  // bytes taken by this evaluation's texts
    uint16_t mTop = 0;
    uint8_t mMode = kbn::kModeInt;
    uint8_t mDepth = 0;
    bool mRealMode = false;        // modes 2 and 4
    bool mRealArithmetic = false;  // real mode outside subscripts
    std::array<SubscriptLevel, kbn::kSubscriptLevels> mLevels{};
    std::array<int64_t, kbn::kStackSlots> mSubscripts{};
    uint16_t mSubscriptCount = 0;
    uint32_t mLastVariable = 0;
    int64_t mLastElement = 0;
    uint8_t mMarker = 0;
    bool mWhole = false;
    bool mReferenceOnly = false;
    bool mLoadMode = false;
    bool mNotConstant = false;
};

// An opcode handler: the operand bytes and their length; 0 goes on, anything else fails.
using OpcodeHandler = int (*)(const uint8_t* operand, uint32_t length);

// Failures. Each reports (unless the machine is in load mode) and returns -1.
int ExprDamaged();                  // 901040 naming the compiled file
int ExprError(int32_t number);      // a numbered expression error with the script location

int ExprTextTooLong();              // 108240: the evaluation's texts pass kStringBytesLimit

// A new string value in the next stack slot, empty, whose text the caller writes; null after
// a failure.
std::string* PushStringBuffer();
// A new string value holding `length` bytes of `text`.
int PushString(const char* text, size_t length);
// Counts `length` more text bytes against the evaluation's limit; false (108240 reported)
// when they do not fit.
bool TakeTextBytes(size_t length);

// Opcode handlers.
int OpInt8(const uint8_t*, uint32_t);
int OpInt16(const uint8_t*, uint32_t);
int OpInt32(const uint8_t*, uint32_t);
int OpInt64(const uint8_t*, uint32_t);
int OpReal(const uint8_t*, uint32_t);
int OpStringLiteral(const uint8_t*, uint32_t);
int OpToString(const uint8_t*, uint32_t);
int OpToNumber(const uint8_t*, uint32_t);
int OpNegate(const uint8_t*, uint32_t);
int OpAdd(const uint8_t*, uint32_t);
int OpSub(const uint8_t*, uint32_t);
int OpMul(const uint8_t*, uint32_t);
int OpDiv(const uint8_t*, uint32_t);
int OpMod(const uint8_t*, uint32_t);
int OpEqual(const uint8_t*, uint32_t);
int OpNotEqual(const uint8_t*, uint32_t);
int OpGreater(const uint8_t*, uint32_t);
int OpLess(const uint8_t*, uint32_t);
int OpGreaterEqual(const uint8_t*, uint32_t);
int OpLessEqual(const uint8_t*, uint32_t);
int OpLogicalAnd(const uint8_t*, uint32_t);
int OpLogicalOr(const uint8_t*, uint32_t);
int OpBitAnd(const uint8_t*, uint32_t);
int OpBitOr(const uint8_t*, uint32_t);
int OpBitXor(const uint8_t*, uint32_t);
int OpSeparator(const uint8_t*, uint32_t);
int OpUnknown(const uint8_t*, uint32_t);
int OpVariable(const uint8_t*, uint32_t);
int OpSubscript(const uint8_t*, uint32_t);
int OpClose(const uint8_t*, uint32_t);
int OpWhole(const uint8_t*, uint32_t);
// The load-mode variants of the three variable opcodes.
int OpVariableAtLoad(const uint8_t*, uint32_t);

// The run-mode opcode table: every byte value has a handler, unknown ones report 900030.
constexpr std::array<OpcodeHandler, 256> RunModeOpcodeTable() {
    std::array<OpcodeHandler, 256> t{};
    for (auto& h : t) h = &OpUnknown;
    t[kbn::kOpInt8] = &OpInt8;
    t[kbn::kOpInt16] = &OpInt16;
    t[kbn::kOpInt32] = &OpInt32;
    t[kbn::kOpInt64] = &OpInt64;
    t[kbn::kOpReal] = &OpReal;
    t[kbn::kOpString] = &OpStringLiteral;
    t[kbn::kOpVariable] = &OpVariable;
    t[kbn::kOpSubscript] = &OpSubscript;
    t[kbn::kOpClose] = &OpClose;
    t[kbn::kOpWhole] = &OpWhole;
    t[kbn::kOpNegate] = &OpNegate;
    t[kbn::kOpToString] = &OpToString;
    t[kbn::kOpToNumber] = &OpToNumber;
    t[kbn::kOpAdd] = &OpAdd;
    t[kbn::kOpSub] = &OpSub;
    t[kbn::kOpMul] = &OpMul;
    t[kbn::kOpDiv] = &OpDiv;
    t[kbn::kOpMod] = &OpMod;
    t[kbn::kOpEqual] = &OpEqual;
    t[kbn::kOpNotEqual] = &OpNotEqual;
    t[kbn::kOpGreater] = &OpGreater;
    t[kbn::kOpLess] = &OpLess;
    t[kbn::kOpGreaterEqual] = &OpGreaterEqual;
    t[kbn::kOpLessEqual] = &OpLessEqual;
    t[kbn::kOpLogicalAnd] = &OpLogicalAnd;
    t[kbn::kOpLogicalOr] = &OpLogicalOr;
    t[kbn::kOpBitAnd] = &OpBitAnd;
    t[kbn::kOpBitOr] = &OpBitOr;
    t[kbn::kOpBitXor] = &OpBitXor;
    t[kbn::kOpSeparator] = &OpSeparator;
    return t;
}

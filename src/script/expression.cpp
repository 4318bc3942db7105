/*
 * Runs compiled expressions on the one shared machine g_Expr and converts the result for the
 * caller. Each Eval function picks a mode, lets Run step through the instructions by way of
 * g_OpcodeTable, and then reads stack slot 0. The push helpers enforce the stack, buffer and text
 * limits for string values. Because the state is shared, a result or reference must be read before
 * the next evaluation starts.
 */
#include "script/expression.h"

#include <cstring>
#include <new>

#include "core/error_report.h"
#include "core/state.h"
#include "script/expression_stack.h"
#include "script/script_image.h"
#include "script/state.h"
#include "script/truncate.h"

namespace {

// Runs one expression; 0 ok, -1 failed.
int Run(uint8_t mode, const uint8_t* bytes, size_t length) {
    ExpressionMachine& m = g_Expr;
    // String index 0 means that a slot holds no text, so buffers are handed out from 1.
    m.mNextString = 1;
    m.mStringBytes = 0;
    m.mTop = 0;
    m.mDepth = 0;
    m.mSubscriptCount = 0;
    m.mLastElement = 0;
    m.mWhole = false;
    m.mMarker = 0;
    m.mMode = mode;
    m.mRealMode = mode == kbn::kModeReal || mode == kbn::kModeStringReal;
    m.mRealArithmetic = m.mRealMode;
    // Slot 0 is the result; an expression that pushes nothing delivers 0.
    m.mInt[0] = 0;
    m.mReal[0] = 0.0;
    m.mStr[0] = 0;
    size_t pos = 0;
    while (pos < length) {
        if (length - pos < kbn::kInstructionHeaderSize) return ExprDamaged();
        uint8_t opcode = bytes[pos];
        // The low byte comes first: the bytes 4 and 1 give 4 + 1 * 256 = 260.
        uint32_t operandLength = static_cast<uint32_t>(bytes[pos + 1]) | (static_cast<uint32_t>(bytes[pos + 2]) << 8);
        pos += kbn::kInstructionHeaderSize;
        // Comparing with the bytes that remain guarantees the handler its full operand before it
        // is called.
        if (operandLength > length - pos) return ExprDamaged();
        if (g_OpcodeTable[opcode](bytes + pos, operandLength) != 0) return -1;
        pos += operandLength;
    }
    return 0;
}

bool RealType(uint8_t type) { return type == kbn::kExprReal || type == kbn::kExprStringReal; }

}  // namespace

// The file named is the expression source when one is set, otherwise the current thread's script,
// or script 0 when no thread is current. Load mode fails without a report.
int ExprDamaged() {
    if (g_Expr.mLoadMode) return -1;
    std::string name(g_ExpressionSource);
    if (name.empty()) name = ScriptFileName(g_CurrentContext != nullptr ? g_CurrentContext->mScript : 0);
    return Refuse(901040, {name});
}

int ExprError(int32_t number) {
    if (!g_Expr.mLoadMode) ReportErrorAt(number, true);
    return -1;
}

int ExprTextTooLong() {
    if (!g_Expr.mLoadMode) ReportErrorAtF(108240, true, {static_cast<long long>(kStringBytesLimit)});
    return -1;
}

bool TakeTextBytes(size_t length) {
    ExpressionMachine& m = g_Expr;
    // Subtracting avoids an overflow in the sum, and mStringBytes never passes the limit here.
    // With 16777210 bytes used, 6 more fit and 7 are refused.
    if (length > kStringBytesLimit - m.mStringBytes) {
        ExprTextTooLong();
        return false;
    }
    m.mStringBytes += length;
    return true;
}

std::string* PushStringBuffer() {
    ExpressionMachine& m = g_Expr;
    // Both limits are tested before anything changes, so a refused push leaves the stack as it
    // was.
    if (m.mNextString >= kbn::kStringBuffers || m.mTop >= kbn::kStackSlots) {
        ExprDamaged();
        return nullptr;
    }
    uint16_t index = m.mNextString++;
    m.mStr[m.mTop] = index;
    m.mInt[m.mTop] = 0;
    m.mReal[m.mTop] = 0.0;
    ++m.mTop;
    std::string& buffer = m.mBuffers[index];
    // Buffers are reused between evaluations and may still hold an older text.
    buffer.clear();
    return &buffer;
}

int PushString(const char* text, size_t length) {
    // The bytes are charged before a buffer is taken, so a text over the limit pushes nothing.
    if (!TakeTextBytes(length)) return -1;
    std::string* buffer = PushStringBuffer();
    if (buffer == nullptr) return -1;
    buffer->assign(text, length);
    return 0;
}

void BuildExpressionTables() { g_OpcodeTable = RunModeOpcodeTable(); }

bool EvalInt(uint8_t type, const uint8_t* bytes, size_t length, int64_t& out) {
    if (RealType(type)) {
        if (Run(kbn::kModeReal, bytes, length) != 0) return false;
        // The whole expression is computed in reals and truncated only once, at the end.
        out = TruncateToInt64(g_Expr.mReal[0]);
        return true;
    }
    if (Run(kbn::kModeInt, bytes, length) != 0) return false;
    out = g_Expr.mInt[0];
    return true;
}

bool EvalReal(uint8_t type, const uint8_t* bytes, size_t length, double& out) {
    if (RealType(type)) return EvalRealStrict(bytes, length, out);
    if (Run(kbn::kModeInt, bytes, length) != 0) return false;
    // Integer expressions keep integer arithmetic throughout; only the final value becomes a
    // double.
    out = static_cast<double>(g_Expr.mInt[0]);
    return true;
}

bool EvalRealStrict(const uint8_t* bytes, size_t length, double& out) {
    if (Run(kbn::kModeReal, bytes, length) != 0) return false;
    out = g_Expr.mReal[0];
    return true;
}

bool EvalString(uint8_t type, std::string& out, const uint8_t* bytes, size_t length) {
    uint8_t mode = type == kbn::kExprStringReal ? kbn::kModeStringReal : kbn::kModeStringInt;
    // Cleared before the run, so a failure leaves an empty text, while the numeric evaluations
    // leave `out` untouched when they fail.
    out.clear();
    if (Run(mode, bytes, length) != 0) return false;
    if (g_Expr.mTop > 0 && g_Expr.mStr[0] != 0) out = TextOf(0);
    return true;
}

// Swaps the three variable opcodes in the shared table. BuildExpressionTables rewrites the whole
// table with the run-mode handlers, so calling it while load mode is on would undo the swap.
void SetLoadMode(bool on) {
    g_Expr.mLoadMode = on;
    g_OpcodeTable[kbn::kOpVariable] = on ? &OpVariableAtLoad : &OpVariable;
    g_OpcodeTable[kbn::kOpSubscript] = on ? &OpVariableAtLoad : &OpSubscript;
    g_OpcodeTable[kbn::kOpWhole] = on ? &OpVariableAtLoad : &OpWhole;
}

// Run does not reset this flag, so it gathers over several evaluations until ClearExprNotConstant
// is called; clear it before testing an expression.
bool ExprNotConstant() { return g_Expr.mNotConstant; }
void ClearExprNotConstant() { g_Expr.mNotConstant = false; }
void SetReferenceOnly(bool on) { g_Expr.mReferenceOnly = on; }
void SetExpressionSource(std::string_view fileName) { g_ExpressionSource = fileName; }

// Run does not reset this value either: after an expression that references no variable it still
// names an earlier one.
uint32_t ExprLastVariable() { return g_Expr.mLastVariable; }
int64_t ExprLastElement() { return g_Expr.mLastElement; }
bool ExprWholeVariable() { return g_Expr.mWhole; }
uint8_t ExprMarkerKind() { return g_Expr.mMarker; }
std::span<const int64_t> ExprSubscripts() {
    // The span points into the machine's own array, so copy the subscripts before evaluating
    // anything else.
    return std::span<const int64_t>(g_Expr.mSubscripts.data(), g_Expr.mSubscriptCount);
}

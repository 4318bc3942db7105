/*
 * Gives script variables their dimensions, type and starting value. One template serves the three
 * commands: it fetches the arguments, has DeclaredShape read the variable number and sizes from
 * the first record, then evaluates the second record in the command's type and hands it to the
 * variable store. The shape is set before the value is evaluated, so a value that fails leaves the
 * variable with its new dimensions.
 */
#include "commands/declaration_commands.h"

#include <array>
#include <span>

#include "core/error_report.h"
#include "script/argument_fetch.h"
#include "script/current_command.h"
#include "script/expression.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kSlotRealDim = 26;
constexpr uint32_t kSlotIntDim = 51;
constexpr uint32_t kSlotStrDim = 90;

// Evaluates the target record with the reference-only flag and stores the subscripts as the
// variable's dimensions. The variable number, or -1 after a report.
int64_t DeclaredShape(std::span<const uint8_t> bytes) {
    int64_t ignored = 0;
    SetReferenceOnly(true);
    bool ok = EvalInt(kbn::kExprInt, bytes.data(), bytes.size(), ignored);
    // Cleared before the result is looked at, so that a failed evaluation cannot leave the flag on
    // for later expressions.
    SetReferenceOnly(false);
    if (!ok) return -1;
    uint32_t v = ExprLastVariable();
    VariableEntry* entry = FindVariable(v);
    if (entry == nullptr) {
        return Refuse(108010);
    }
    std::span<const int64_t> sizes = ExprSubscripts();
    if (sizes.size() > kbn::kMaxDimensions) {
        return Refuse(900000);
    }
    std::array<int32_t, kbn::kMaxDimensions> dims{};
    // Only the low 32 bits of a size count: 4294967298 becomes 2. Dimensions that were not named
    // stay 0.
    for (size_t k = 0; k < sizes.size(); ++k) dims[k] = static_cast<int32_t>(static_cast<uint32_t>(sizes[k]));
    SetVariableShape(v, entry->mCategory, entry->mType, dims.data(), static_cast<uint8_t>(sizes.size()));
    return v;
}

template <uint32_t Slot>
int8_t Declare() {
    if (FetchArguments(Slot) != 0) return -1;
    std::span<const uint8_t> target = ArgRaw(0), value = ArgRaw(1);
    uint8_t type = ArgType(1);
    // Kept in 64 bits so that -1 cannot be mistaken for a 32-bit variable number.
    int64_t v = DeclaredShape(target);
    if (v < 0) return -1;
    uint32_t n = static_cast<uint32_t>(v);
    if constexpr (Slot == kSlotIntDim) {
        int64_t x = 0;
        if (!EvalInt(type, value.data(), value.size(), x)) return -1;
        return DeclareInt(n, x) == 0 ? 0 : -1;
    } else if constexpr (Slot == kSlotRealDim) {
        double x = 0.0;
        if (!EvalReal(type, value.data(), value.size(), x)) return -1;
        return DeclareReal(n, x) == 0 ? 0 : -1;
    } else {
        std::string text;
        if (!EvalString(kbn::kExprStringInt, text, value.data(), value.size())) return -1;
        return DeclareString(n, text.data(), text.size()) == 0 ? 0 : -1;
    }
}

}  // namespace

int8_t RealDimCommand() { return Declare<kSlotRealDim>(); }
int8_t IntDimCommand() { return Declare<kSlotIntDim>(); }
int8_t StrDimCommand() { return Declare<kSlotStrDim>(); }

uint32_t DeclarationSlot(uint8_t type) {
    return type == kbn::kTypeReal ? kSlotRealDim : type == kbn::kTypeString ? kSlotStrDim : kSlotIntDim;
}

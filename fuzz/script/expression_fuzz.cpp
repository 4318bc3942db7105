// The expression machine on arbitrary bytes. The first byte selects the entry point (mode),
// the expression type and the two flags commands set around evaluations; the rest is the
// expression.

#include <cstddef>
#include <cstdint>

#include "fuzz_setup.h"
#include "script/expression.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    ResetForFuzzing();
    InstallFuzzScriptsAndVariables();
    uint8_t control = data[0];
    const uint8_t* bytes = data + 1;
    size_t length = size - 1;
    SetReferenceOnly((control & 0x10) != 0);
    SetLoadMode((control & 0x20) != 0);
    uint8_t type = static_cast<uint8_t>(1 + ((control >> 2) & 3));
    int64_t i = 0;
    double r = 0.0;
    std::string text;
    switch (control & 3) {
        case 0: EvalInt(type, bytes, length, i); break;
        case 1: EvalReal(type, bytes, length, r); break;
        case 2: EvalRealStrict(bytes, length, r); break;
        default: EvalString(type, text, bytes, length); break;
    }
    ExprSubscripts();
    SetLoadMode(false);
    SetReferenceOnly(false);
    return 0;
}

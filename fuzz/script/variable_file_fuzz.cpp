// The variable file "ksv.kbn" on arbitrary bytes, applied at start-up and for two scripts.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_setup.h"
#include "script/variable_file.h"
#include "script/variable_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetForFuzzing();
    // The user variables declared before, so that the file declares some of them again; the
    // dereferencing system variables (1024 elements each) are not needed here.
    InstallFuzzScripts();
    DeclareFuzzUserVariables();
    if (ParseVariableFile(std::vector<uint8_t>(data, data + size)) != 0) return 0;
    InitVariables(-1);
    InitVariables(0);
    InitVariables(1);
    for (uint32_t v = 995; v < 1010; ++v) {
        ReadInt(v, 0);
        ReadReal(v, 1);
        ReadString(v, 2);
    }
    return 0;
}

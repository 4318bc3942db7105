// The script set file "kst.kbn" on arbitrary bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_setup.h"
#include "script/script_set.h"
#include "script/variable_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetForFuzzing();
    if (ParseScriptSetFile(std::vector<uint8_t>(data, data + size)) == 0) {
        uint32_t count = VariableCount();
        // Reads the lowest number, a middle one and the count itself, at the edge of the range: 0,
        // 5 and 10 for a count of 10.
        for (uint32_t v : {0u, count / 2, count}) ReadInt(v, 0);
    }
    return 0;
}

// The script list "kst_list.kbn" on arbitrary bytes, then its names and values.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_setup.h"
#include "script/script_set.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetForFuzzing();
    if (ParseScriptList(std::vector<uint8_t>(data, data + size)) == 0) {
        size_t total = 0;
        for (uint32_t n = 0; n <= ScriptCount(); ++n) total += ScriptSourceName(n).size() + ScriptListValue(n);
        if (total == 0) return 0;
    }
    return 0;
}

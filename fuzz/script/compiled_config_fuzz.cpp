// The compiled configuration "kscfg.kbn" on arbitrary bytes.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "config/compiled_config.h"
#include "fuzz_setup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetForFuzzing();
    ApplyCompiledConfig(std::vector<uint8_t>(data, data + size));
    return 0;
}

// The command table loader on arbitrary bytes, then every read accessor.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_setup.h"
#include "script/command_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetForFuzzing();
    if (ParseCommandTable(std::vector<uint8_t>(data, data + size)) == 0) {
        size_t total = 0;
        // Slots up to 129, ids up to 259, error numbers from -1 to 39 and keys up to 299 reach
        // past the 119 slots, 100 ids, 37 texts and 256 keys of the table in fuzz_setup.cpp, so
        // the accessors also meet numbers outside such a table.
        for (uint32_t slot = 0; slot < 130; ++slot) {
            total += CommandName(slot).size();
            for (uint32_t id = 0; id < 260; ++id) total += ArgumentName(slot, id).size();
        }
        for (int32_t e = -1; e < 40; ++e) total += RuntimeErrorText(e).size();
        for (uint32_t k = 0; k < 300; ++k) total += KeyMapSlot(k);
        if (total == 0) return 0;
    }
    return 0;
}

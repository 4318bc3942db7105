// The label file "ksl.kbn" on arbitrary bytes, then lookups of every stored name and of a few
// absent ones.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_setup.h"
#include "script/label_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetForFuzzing();
    if (ParseLabelFile(std::vector<uint8_t>(data, data + size)) != 0) return 0;
    uint32_t count = LabelCount();
    for (uint32_t i = 0; i < count && i < 4096; ++i) {
        const LabelEntry* label = LabelAt(static_cast<int32_t>(i));
        FindLabel(label->mName.data(), label->mName.size());
    }
    for (const char* name : {"", "SYSTEM_START", "a", "abcd", "abcde"}) FindLabel(name, std::char_traits<char>::length(name));
    return 0;
}

// The error table "kse.kbn" on arbitrary bytes, then the texts of its first numbers and of a few
// others looked up and filled with arguments of both kinds, as a report fills them: a table
// text is a format that comes from outside.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/error_report.h"
#include "fuzz_setup.h"

namespace {

int32_t NumberAt(const uint8_t* data, size_t size, size_t at) {
    if (size < at + 4) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
                                static_cast<uint32_t>(data[at + 2]) << 16 | static_cast<uint32_t>(data[at + 3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetForFuzzing();
    if (!SetErrorTableFromFile(std::vector<uint8_t>(data, data + size))) return 0;
    const std::string longText(2000, 'x');
    for (int32_t number : {NumberAt(data, size, 16), 100000, 104060, 101000, 108240, 900050, 0, -1}) {
        const std::string_view text = LookupErrorText(number);
        FormatReportText(text, {});
        FormatReportText(text, {"LAYER_SET", 42, longText, -7LL, "ファイル", 1u, 2UL});
        FormatReportText(text, {1, 2, 3}, 16);
    }
    return 0;
}

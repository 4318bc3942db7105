// Every field the scanner gives lies inside the text, fields come in order without overlap,
// and the appended line end never takes a field away.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "files/csv_scanner.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

void CheckFields(std::span<const uint8_t> text, const std::vector<CsvField>& fields) {
    size_t end = 0;
    for (const CsvField& f : fields) {
        Check(f.mOffset <= text.size() && f.mLength <= text.size() - f.mOffset);
        Check(f.mOffset >= end || f.mLength == 0);
        if (f.mLength > 0) end = f.mOffset + f.mLength;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> raw(data, size);
    const std::vector<CsvField> counted = ScanCsvFields(raw);
    CheckFields(raw, counted);
    std::vector<uint8_t> read(data, data + size);
    read.push_back('\r');
    read.push_back('\n');
    const std::vector<CsvField> stored = ScanCsvFields(read);
    CheckFields(read, stored);
    Check(stored.size() >= counted.size());
    return 0;
}

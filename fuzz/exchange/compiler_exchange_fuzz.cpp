// Every record read from a data block lies inside it: the names and data taken never add up
// to more than the block, and writing them back gives a block no larger than the original.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "common/compiler_exchange.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const int32_t count = static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 | static_cast<uint32_t>(data[3]) << 24);
    const std::span<const uint8_t> block(data + 4, size - 4);
    std::vector<ExchangedFile> files;
    if (!ReadExchangedFiles(block, count, files)) return 0;
    Check(static_cast<size_t>(count) == files.size());
    Check(ExchangedFilesSize(files) <= block.size());
    std::vector<uint8_t> again(ExchangedFilesSize(files));
    WriteExchangedFiles(files, again);
    std::vector<ExchangedFile> reread;
    Check(ReadExchangedFiles(again, count, reread) && reread.size() == files.size());
    return 0;
}

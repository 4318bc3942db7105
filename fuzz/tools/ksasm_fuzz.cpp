// The assembler on fuzz text: every source is either refused with messages or assembled, and
// what it assembles must read back whole: ksdump finds no damage in any file it wrote.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ksasm/assembler.h"
#include "ksdump/dumps.h"

using namespace ksasm;
using namespace ksdump;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<SourceFile> sources{{"fuzz.kss", "fuzz.kss", std::string(reinterpret_cast<const char*>(data), size)}};
    auto includes = [](const std::string&, const std::string& name, std::string& path, std::string& text) {
        path = name;
        return FindBuiltinInclude(name, text);
    };
    CompiledData compiled;
    std::vector<std::string> errors;
    if (!Assemble(sources, includes, compiled, errors)) return 0;
    for (const CompiledFile& file : compiled.mFiles) {
        std::string out;
        if (!DumpBytes(DetectDumpKind(file.mName, file.mBytes), file.mBytes, out)) std::abort();
    }
    return 0;
}

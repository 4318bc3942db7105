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

namespace {

// The built-in "system.kss" declares some 470 system variables, the same for every input, and
// took most of an input's time; the target includes its first ones (every kind: integers,
// reals, texts, arrays), so its time goes to what the input says.
constexpr size_t kSystemVariablesKept = 40;

const std::string& ShortSystemInclude() {
    static const std::string text = [] {
        std::string whole;
        FindBuiltinInclude("system.kss", whole);
        std::string kept;
        size_t variables = 0;
        for (size_t start = 0; start < whole.size() && variables < kSystemVariablesKept;) {
            size_t end = whole.find('\n', start);
            end = end == std::string::npos ? whole.size() : end + 1;
            if (whole.compare(start, 7, "sysvar ") == 0) ++variables;
            kept.append(whole, start, end - start);
            start = end;
        }
        return kept;
    }();
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<SourceFile> sources{{"fuzz.kss", "fuzz.kss", std::string(reinterpret_cast<const char*>(data), size)}};
    auto includes = [](const std::string&, const std::string& name, std::string& path, std::string& text) {
        path = name;
        if (name != "system.kss") return false;
        text = ShortSystemInclude();
        return true;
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

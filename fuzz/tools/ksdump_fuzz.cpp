// ksdump's readers on fuzz bytes: any file, short or damaged, is shown without reading outside
// it. The kind comes from the file's first bytes as ksdump finds it; bytes of no known kind go
// to the dumper their first byte selects.

#include <cstddef>
#include <cstdint>
#include <string>

#include "ksdump/dumps.h"

using namespace ksdump;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static constexpr DumpKind kKinds[] = {DumpKind::CommandTable, DumpKind::Script,     DumpKind::ScriptSet,
                                          DumpKind::ScriptList,   DumpKind::Variables,  DumpKind::Labels,
                                          DumpKind::ErrorTable,   DumpKind::Config,     DumpKind::Save};
    Bytes file(data, size);
    DumpKind kind = DetectDumpKind("", file);
    if ((kind == DumpKind::Unknown || kind == DumpKind::Pack) && size > 0)
        kind = kKinds[data[0] % (sizeof kKinds / sizeof kKinds[0])];
    std::string out;
    DumpBytes(kind, file, out);
    return 0;
}

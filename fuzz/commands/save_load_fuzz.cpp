// SAVE_LOAD's reader on a save file made of the fuzz bytes: the header and index checks, every
// entry the index names restored into each kind of target (whole arrays, elements, texts,
// groups), and SAVE_WRITE's rewrite of the file with pending entries.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "commands/save_file.h"
#include "commands/save_file_format.h"
#include "commands/save_variables.h"
#include "commands/state.h"
#include "fuzz_setup.h"
#include "resource/save_compression.h"
#include "script/save_entry_kinds.h"

namespace {

const SaveSubject kTargets[] = {
    {1000, 0, true}, {1001, 0, true}, {1002, 1, false}, {1003, 0, false}, {1002, 0, true}, {1001, 9, false},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetForFuzzing();
    InstallFuzzScriptsAndVariables();
    ResetCommandsState();
    std::span<const uint8_t> file(data, size);
    if (CheckSaveHeader(file) != 0) return 0;
    for (uint32_t dno = 1; dno <= 1024; ++dno) {
        SaveEntryView entry;
        if (FindSaveEntry(file, dno, entry) != 0) continue;
        if (entry.mKind == kSaveKindGroup) {
            g_SaveEntryKinds[kSaveKindGroup].mRestore(entry.mData, entry.mUnpacked, SaveSubject{});
        } else if (entry.mKind == kSaveKindVariable) {
            // Unpacked once (the size an entry claims is made room for before it is unpacked);
            // the payload then goes into every kind of target.
            g_SaveEntryKinds[kSaveKindVariable].mRestore(entry.mData, entry.mUnpacked, kTargets[0]);
            std::vector<uint8_t> payload;
            if (entry.mUnpacked > save::kLargestVariablePayload || !Decompress(entry.mData, entry.mUnpacked, payload))
                continue;
            for (const SaveSubject& target : kTargets)
                RestoreVariablePayload(payload, target.mVariable, target.mElement, target.mWhole, target.mFilePath);
        }
    }
    g_PendingSaveEntries[0] = {0, 1, 0xE8, 0x03, 0, 0, 0, 0, 0, 0, 0, 0};
    g_PendingSaveEntries[1023] = g_PendingSaveEntries[0];
    ComposeSaveFile(file, g_PendingSaveEntries);
    return 0;
}

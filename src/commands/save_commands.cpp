/*
 * Carries out the commands that prepare, write, drop and load save data. Writing has two stages
 * that share g_PendingSaveEntries: Prepare turns the arguments into a SaveSubject and has the
 * build function of its kind fill one slot, then WriteFile merges the filled slots with the old
 * file and empties them once the new file is on disk. Loading leaves the slots alone: it finds the
 * entry in the file by DNO and hands its bytes to the restore function of the kind stored there.
 */
#include "commands/save_commands.h"

#include <algorithm>
#include <new>
#include <string>

#include "commands/save_file.h"
#include "commands/save_file_format.h"
#include "commands/state.h"
#include "common/byte_reader.h"
#include "common/cp932.h"
#include "core/error_report.h"
#include "core/state.h"
#include "script/argument_fetch.h"
#include "script/command_table.h"
#include "script/object_path.h"
#include "script/object_tree.h"
#include "script/state.h"

namespace {

constexpr uint32_t kSlotSaveLoad = 55;
constexpr uint32_t kSlotSaveWrite = 84;
constexpr uint32_t kSlotDataBufferFreeAll = 85;

constexpr uint32_t kFile = 0, kDno = 1, kTarget = 2, kLayer = 3, kLayerNumber = 4;
// The twelve group arguments, 5 to 16, are three value types of four categories each: argument 11
// is i = 6, which gives category 6 % 4 + 1 = 3 and type 6 / 4 + 1 = 2.
constexpr uint32_t kFirstGroupArgument = 5, kGroupArguments = 12, kCategories = 4;

// The layer a command names by arguments 3 and 4; null after 101250 (also while no layer
// subsystem has installed the layer kind).
ObjectNode* FindLayer(uint32_t slot, std::string& path) {
    std::string name = ArgString(kLayer);
    if (ArgGiven(kLayerNumber) != 0) name += "." + std::to_string(ArgInt(kLayerNumber));
    if (ResolvePath(path, name, g_LayerPath, false) < 0) return nullptr;
    ObjectNode* node = FindNode(g_LayerRoot, path, kFindObject);
    if (node == nullptr && g_QuitRequested) return nullptr;
    const SaveEntryKind& kind = g_SaveEntryKinds[kSaveKindLayer];
    if (node == nullptr || kind.mBuild == nullptr || kind.mRestore == nullptr) {
        ReportErrorAtF(101250, true, {CommandName(slot), path});
        return nullptr;
    }
    return node;
}

// The save file argument 0 names; false after 102150 or 102160.
bool NamedSaveFile(uint32_t slot, std::string& enginePath, std::string& nativePath) {
    const char* name = ArgString(kFile);
    int32_t error = SaveFilePath(name, enginePath, nativePath);
    if (error != 0) ReportErrorAtF(error, true, {CommandName(slot), name});
    return error == 0;
}

// SAVE_WRITE with a DNO: the pending entry for it.
int Prepare(uint32_t dno) {
    std::vector<uint8_t>& slot = g_PendingSaveEntries[dno - 1];
    // A filled slot is not overwritten: a second entry for the same DNO is refused until a
    // successful WriteFile or DATA_BUFFER_FREE_ALL has emptied it.
    if (!slot.empty()) {
        return Refuse(102170, {CommandName(kSlotSaveWrite), ArgumentName(kSlotSaveWrite, kDno), dno});
    }
    SaveSubject subject;
    uint8_t kind = kSaveKindVariable;
    std::string layerPath;
    for (uint32_t i = 0; i < kGroupArguments; ++i) {
        if (ArgGiven(kFirstGroupArgument + i) == 0) continue;
        kind = kSaveKindGroup;
        // The highest category given, and the value type of the last group given.
        subject.mCategory = std::max<uint8_t>(subject.mCategory, static_cast<uint8_t>(i % kCategories + 1));
        // The two are picked apart from each other: with i = 3 (category 4, type 1) and i = 4
        // (category 1, type 2) given, the group is category 4 of type 2.
        subject.mType = static_cast<uint8_t>(i / kCategories + 1);
    }
    // A group argument outranks a layer, and a layer outranks a target variable; with none of them
    // given the command succeeds and the slot stays empty.
    if (kind != kSaveKindGroup) {
        if (ArgGiven(kLayer) != 0) {
            kind = kSaveKindLayer;
            subject.mLayer = FindLayer(kSlotSaveWrite, layerPath);
            if (subject.mLayer == nullptr) return -1;
            subject.mLayerPath = layerPath;
        } else if (ArgGiven(kTarget) != 0) {
            subject.mVariable = ArgTarget(kTarget).mVariable;
            subject.mElement = ArgTarget(kTarget).mElement;
            subject.mWhole = ArgWhole(kTarget);
        } else {
            return 0;
        }
    }
    try {
        // The entry is built aside and moved in only when complete, because a half-built one would
        // count as pending and reach the file.
        std::vector<uint8_t> entry;
        if (BuildPendingEntry(kind, subject, entry) != 0) return -1;
        slot = std::move(entry);
    } catch (const std::bad_alloc&) {
        ShowMessageBox({}, Utf8ToCp932("メモリ不足です."));
        return -1;
    }
    return 0;
}

// An empty vector marks a slot as free, both for Prepare and for ComposeSaveFile; clear alone
// would keep the memory, so shrink_to_fit asks for its release.
void DiscardPendingEntries() {
    for (std::vector<uint8_t>& entry : g_PendingSaveEntries) {
        entry.clear();
        entry.shrink_to_fit();
    }
}

// SAVE_WRITE with a file name.
int WriteFile() {
    std::string_view command = CommandName(kSlotSaveWrite);
    std::string enginePath, nativePath;
    if (!NamedSaveFile(kSlotSaveWrite, enginePath, nativePath)) return -1;
    std::vector<uint8_t> old;
    bool exists = ReadSaveFile(nativePath, old) == 0;
    if (exists) {
        if (int32_t error = CheckSaveHeader(old); error != 0) return Refuse(error);
    } else {
        // ComposeSaveFile takes an empty buffer to mean that there is no old file, so nothing from
        // a failed read may stay in it.
        old.clear();
    }
    try {
        ComposedSave composed = ComposeSaveFile(old, g_PendingSaveEntries);
        if (composed.mBadDno != 0) {
            ShowMessageBox({}, Utf8ToCp932("( DNO = %d ) 不正なDNO番号を検出しました。"), {composed.mBadDno});
            return -1;
        }
        if (composed.mError != 0) return Refuse(composed.mError);
        if (int error = WriteSaveFile(nativePath, composed.mBytes); error != 0) {
            return Refuse(102140, {command, enginePath, error, RuntimeErrorText(error)});
        }
    } catch (const std::bad_alloc&) {
        return Refuse(100010);
    }
    // Reached only after the file was replaced, so that after a failure above the entries are
    // still pending for another SAVE_WRITE.
    DiscardPendingEntries();
    return 0;
}

}  // namespace

// The header is reserved as 12 zero bytes so that the build function can append its data behind
// it, and is filled in last because the sizes are known only then. With 100 data bytes out ends at
// 112, and the stored size is 112 - 12 = 100.
int BuildPendingEntry(uint8_t kind, const SaveSubject& subject, std::vector<uint8_t>& out) {
    out.assign(save::kPendingHeaderSize, 0);
    uint32_t unpacked = 0;
    uint16_t variable = 0;
    if (g_SaveEntryKinds[kind].mBuild(subject, out, unpacked, variable) != 0) return -1;
    out[0] = kind;
    out[1] = 1;
    out[2] = static_cast<uint8_t>(variable);
    out[3] = static_cast<uint8_t>(variable >> 8);
    StoreLe32(out.data() + save::kPendingStoredSizeOffset, static_cast<uint32_t>(out.size() - save::kPendingHeaderSize));
    StoreLe32(out.data() + save::kPendingUnpackedSizeOffset, unpacked);
    return 0;
}

// The DNO is handled before the file name, so one command with both also writes the entry it has
// just prepared; if preparing fails, no file is touched.
int8_t SaveWriteCommand() {
    if (FetchArguments(kSlotSaveWrite) != 0) return -1;
    if (ArgGiven(kDno) != 0 && Prepare(static_cast<uint32_t>(ArgInt(kDno))) != 0) return -1;
    if (ArgGiven(kFile) != 0 && WriteFile() != 0) return -1;
    return 0;
}

int8_t DataBufferFreeAllCommand() {
    if (FetchArguments(kSlotDataBufferFreeAll) != 0) return -1;
    DiscardPendingEntries();
    return 0;
}

int8_t SaveLoadCommand() {
    if (FetchArguments(kSlotSaveLoad) != 0) return -1;
    std::string_view command = CommandName(kSlotSaveLoad);
    std::string enginePath, nativePath;
    if (!NamedSaveFile(kSlotSaveLoad, enginePath, nativePath)) return -1;
    // The data of the entry found below points into this buffer, so it has to live until the
    // restore function returns.
    std::vector<uint8_t> file;
    try {
        if (ReadSaveFile(nativePath, file) != 0) {
            return Refuse(102100, {command, ArgumentName(kSlotSaveLoad, kFile), enginePath});
        }
    } catch (const std::bad_alloc&) {
        ShowMessageBox({}, Utf8ToCp932("[Load]メモリ不足エラーです。"));
        return -1;
    }
    if (int32_t error = CheckSaveHeader(file); error != 0) return Refuse(error);
    SaveEntryView entry;
    if (int32_t error = FindSaveEntry(file, static_cast<uint32_t>(ArgInt(kDno)), entry); error != 0) {
        if (error == 102110) ReportErrorAtF(102110, true, {command, ArgumentName(kSlotSaveLoad, kDno)});
        else Refuse(error);
        return -1;
    }

    SaveSubject subject;
    subject.mFilePath = enginePath;
    std::string layerPath;
    bool layerTarget = ArgGiven(kLayer) != 0;
    // The kind stored in the file decides which arguments count: a group ignores target and layer,
    // a variable refuses a layer, and a layer entry demands one.
    if (entry.mKind == kSaveKindGroup) {
        // Every block goes back into the variable it came from.
    } else if (entry.mKind == kSaveKindVariable) {
        if (layerTarget) return Refuse(108100);
        if (ArgGiven(kTarget) == 0) return 0;
        subject.mVariable = ArgTarget(kTarget).mVariable;
        subject.mElement = ArgTarget(kTarget).mElement;
        subject.mWhole = ArgWhole(kTarget);
    } else if (entry.mKind == kSaveKindLayer) {
        if (!layerTarget) return Refuse(108050);
        subject.mLayer = FindLayer(kSlotSaveLoad, layerPath);
        if (subject.mLayer == nullptr) return -1;
        subject.mLayerPath = layerPath;
    } else {
        return Refuse(900000);
    }
    try {
        return g_SaveEntryKinds[entry.mKind].mRestore(entry.mData, entry.mUnpacked, subject) == 0 ? 0 : -1;
    } catch (const std::bad_alloc&) {
        ShowMessageBox({}, Utf8ToCp932("[Load]メモリ不足エラーです。"));
        return -1;
    }
}

/*
 * Parses the command table file into a local CommandTable and moves it to g_CommandTable only once
 * everything has been read, so a damaged file leaves the current table untouched. The lookups
 * below read that global and answer an index out of range with an empty text, null or 0 instead of
 * failing.
 */
#include "script/command_table.h"

#include <algorithm>
#include <utility>

#include "common/byte_reader.h"
#include "core/error_report.h"
#include "resource/data_file.h"
#include "script/command_handlers.h"
#include "script/state.h"

namespace {

int Damaged() {
    ReportErrorF(901040, true, {kbn::kCommandTableName});
    return -1;
}

}  // namespace

int ParseCommandTable(std::vector<uint8_t> file) {
    CommandTable table;
    // The table takes the buffer before reading starts, because the names found below are views
    // into it.
    table.mFile = std::move(file);
    ByteReader r(table.mFile);
    r.Seek(kbn::kCommandTableCountOffset);
    int32_t count = r.I32();
    r.Seek(kbn::kCommandTableHeaderSize);
    // Every entry takes at least its name's terminator and the argument count.
    if (!r.Ok() || count < 0 || static_cast<size_t>(count) > r.Remaining() / 2) return Damaged();

    // The check above also bounds this allocation: with 100 bytes remaining, a count over 50 is
    // refused.
    table.mCommands.reserve(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        CommandDescriptor command{};
        command.mName = r.CString();
        command.mArgCount = r.U8();
        // All commands share one argument list, and each keeps the index of its first. After a
        // command with 2 arguments the next starts at 2, so its id 1 is element 3.
        command.mFirstArg = static_cast<uint32_t>(table.mArgs.size());
        for (uint32_t d = 0; d < command.mArgCount; ++d) {
            ArgumentDescriptor arg{};
            arg.mName = r.CString();
            arg.mKind = r.U8();
            arg.mRange = r.U8();
            table.mArgs.push_back(arg);
        }
        // One check covers all reads of this command, so a truncated one is never added.
        if (!r.Ok()) return Damaged();
        table.mCommands.push_back(command);
    }
    for (auto& text : table.mRuntimeErrorTexts) text = r.CString();
    std::span<const uint8_t> keyMap = r.Take(kbn::kKeyMapSize);
    // Covers the error texts as well as the key map, and must come before the copy, which relies
    // on a full-length span.
    if (!r.Ok()) return Damaged();
    std::copy(keyMap.begin(), keyMap.end(), table.mKeyMap.begin());
    table.mLoaded = true;
    // The views point into the file's buffer, which moving the vector keeps in place.
    g_CommandTable = std::move(table);
    return 0;
}

int LoadCommandTable() {
    std::vector<uint8_t> file;
    if (ReadDataFile(kbn::kCommandTableName, file) != 0) return -1;
    return ParseCommandTable(std::move(file)) != 0 ? -1 : 0;
}

std::string_view CommandName(uint32_t slot) {
    return slot < g_CommandTable.mCommands.size() ? g_CommandTable.mCommands[slot].mName : std::string_view{};
}

const ArgumentDescriptor* FindArgumentDescriptor(uint32_t slot, uint32_t id) {
    if (slot >= g_CommandTable.mCommands.size()) return nullptr;
    const CommandDescriptor& command = g_CommandTable.mCommands[slot];
    // An argument id is also its index among the command's descriptors; without this check it
    // would run into the next command's.
    if (id >= command.mArgCount) return nullptr;
    return &g_CommandTable.mArgs[command.mFirstArg + id];
}

std::string_view ArgumentName(uint32_t slot, uint32_t id) {
    const ArgumentDescriptor* arg = FindArgumentDescriptor(slot, id);
    return arg != nullptr ? arg->mName : std::string_view{};
}

std::string_view RuntimeErrorText(int32_t errorCode) {
    // Negative codes are rejected before the cast, which would turn them into huge indexes.
    if (errorCode < 0 || static_cast<size_t>(errorCode) >= g_CommandTable.mRuntimeErrorTexts.size()) return {};
    return g_CommandTable.mRuntimeErrorTexts[static_cast<size_t>(errorCode)];
}

uint8_t KeyMapSlot(uint32_t keyNumber) {
    return keyNumber < g_CommandTable.mKeyMap.size() ? g_CommandTable.mKeyMap[keyNumber] : 0;
}

#include "fuzz_setup.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "config/state.h"
#include "core/error_report.h"
#include "core/state.h"
#include "platform/ui/message_box.h"
#include "script/command_handlers.h"
#include "script/command_table.h"
#include "script/expression.h"
#include "script/script_set.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void PutText(std::vector<uint8_t>& b, const std::string& text) {
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(0);
}

// The number of dimensions comes from the list, so an empty list, as for variable 1003, passes a
// count of 0.
void Shape(uint32_t number, std::vector<int32_t> dims, uint8_t type) {
    SetVariableShape(number, 1, type, dims.data(), static_cast<uint8_t>(dims.size()));
}

}  // namespace

namespace {

// The fuzz command table, parsed once. It is lent to the engine for one input and taken back
// before the next reset, so it is never copied (a copy of its 11 900 argument descriptors
// took most of the time of a short input).
CommandTable& KeptCommandTable() {
    static CommandTable table;
    return table;
}
bool g_CommandTableLent = false;

// The dereferencing system variables hold 1024 elements each, and making and freeing the 1024
// text cells of REF_STR took most of a short input's time too. They are made once and kept the
// same way: taken back before each reset, lent again with their first values given in place.
struct Dereference {
    uint32_t mNumber;
    uint8_t mType;
};
constexpr std::array<Dereference, 4> kDereferences = {{{50, 1}, {51, 2}, {52, 3}, {70, 1}}};
constexpr int32_t kDereferenceElements = 1024;
std::array<VariableEntry, kDereferences.size()>& KeptDereferences() {
    static std::array<VariableEntry, kDereferences.size()> entries;
    return entries;
}
bool g_DereferencesMade = false;
bool g_DereferencesLent = false;

void DeclareDereference(const Dereference& d) {
    Shape(d.mNumber, {kDereferenceElements}, d.mType);
    if (d.mType == 1) DeclareInt(d.mNumber, 0);
    else if (d.mType == 2) DeclareReal(d.mNumber, 0.0);
    else DeclareString(d.mNumber, "", 0);
}

// The first values again; an input that changed the variable's kind or size gets it declared
// anew.
void RestoreDereference(const Dereference& d) {
    VariableEntry& entry = *FindVariable(d.mNumber);
    if (entry.mType != d.mType || entry.mDimCount != 1 || entry.mDims[0] != kDereferenceElements ||
        entry.mCount != kDereferenceElements) {
        DeclareDereference(d);
        return;
    }
    std::fill(entry.mInts.begin(), entry.mInts.end(), 0);
    std::fill(entry.mReals.begin(), entry.mReals.end(), 0.0);
    for (int64_t e = 0; e < static_cast<int64_t>(entry.mStrings.size()); ++e) WriteString(d.mNumber, e, "", 0);
}

}  // namespace

void ResetForFuzzing() {
    if (g_CommandTableLent) std::swap(g_CommandTable, KeptCommandTable());
    g_CommandTableLent = false;
    for (size_t i = 0; g_DereferencesLent && i < kDereferences.size(); ++i) {
        VariableEntry* lent = FindVariable(kDereferences[i].mNumber);
        // A store the input made anew has none to give back: they are made again.
        if (lent == nullptr) g_DereferencesMade = false;
        else KeptDereferences()[i] = std::move(*lent);
    }
    g_DereferencesLent = false;
    ui::SetHeadless(true);
    ResetShellState();
    ResetErrorReportState();
    ResetScriptState();
    ResetConfigState();
    BuildExpressionTables();
    g_GameWidth = 640;
    g_GameHeight = 480;
}

namespace {

std::vector<uint8_t> FuzzCommandTableFile() {
    std::vector<uint8_t> file(8, 0);
    Put32(file, 119);
    Put32(file, 0);
    for (int slot = 0; slot < 119; ++slot) {
        PutText(file, "C" + std::to_string(slot));
        file.push_back(100);
        for (uint32_t id = 0; id < 100; ++id) {
            PutText(file, "A" + std::to_string(id));
            uint8_t kind = static_cast<uint8_t>(id % 4);
            // Kinds cycle through 0 to 3, and kind 0 alone gets a nonzero range code: id 32 has
            // kind 0 and code 3, id 33 has kind 1 and code 0.
            file.push_back(kind);
            file.push_back(kind == 0 ? static_cast<uint8_t>(id % 29) : 0);
        }
    }
    for (int e = 0; e < 37; ++e) PutText(file, "");
    for (int k = 0; k < 256; ++k) file.push_back(static_cast<uint8_t>(k));
    return file;
}

}  // namespace

namespace {

// The commands of the script machine alone: those whose whole work is their arguments, and
// those that do nothing.
template <uint32_t... Slots>
void BindArgumentsOnly() {
    (SetCommandHandler(Slots, &ArgumentsOnlyCommand<Slots>), ...);
}

void BindScriptMachineCommands() {
    BindArgumentsOnly<0, 7, 16, 67, 68, 69, 74, 86, 99>();
    for (uint32_t slot : {9u, 52u, 75u, 78u, 80u, 81u, 82u}) SetCommandHandler(slot, &NoOperationCommand);
}

}  // namespace

void InstallFuzzCommandTable() {
    CommandTable& kept = KeptCommandTable();
    if (!kept.mLoaded) {
        ParseCommandTable(FuzzCommandTableFile());
        kept = std::move(g_CommandTable);
    }
    std::swap(g_CommandTable, kept);
    g_CommandTableLent = true;
    BindScriptMachineCommands();
}

void InstallFuzzScriptsAndVariables() {
    InstallFuzzScripts();
    for (size_t i = 0; i < kDereferences.size(); ++i) {
        if (!g_DereferencesMade) {
            DeclareDereference(kDereferences[i]);
            continue;
        }
        *FindVariable(kDereferences[i].mNumber) = std::move(KeptDereferences()[i]);
        RestoreDereference(kDereferences[i]);
    }
    g_DereferencesMade = true;
    g_DereferencesLent = true;
    DeclareFuzzUserVariables();
}

void InstallFuzzScripts() {
    std::vector<uint8_t> set(4, 0);
    Put32(set, 481);
    Put32(set, 1099);
    Put32(set, 0);
    ParseScriptSetFile(set);
    std::vector<uint8_t> list(8, 0);
    Put32(list, 2);
    for (uint32_t n = 0; n < 2; ++n) {
        Put32(list, n);
        Put32(list, 5);
        PutText(list, "s.kss");
        list.pop_back();
        list.resize(list.size() + 16, 0);
        Put32(list, n);
    }
    ParseScriptList(list);
}

void DeclareFuzzUserVariables() {
    Shape(1000, {2, 3}, 1);
    DeclareInt(1000, 7);
    Shape(1001, {4}, 2);
    DeclareReal(1001, 2.5);
    Shape(1002, {3}, 3);
    DeclareString(1002, "text", 4);
    Shape(1003, {}, 1);
    DeclareInt(1003, 0);
}

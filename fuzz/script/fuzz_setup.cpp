#include "fuzz_setup.h"

#include <string>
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

void Shape(uint32_t number, std::vector<int32_t> dims, uint8_t type) {
    SetVariableShape(number, 1, type, dims.data(), static_cast<uint8_t>(dims.size()));
}

}  // namespace

void ResetForFuzzing() {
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
    // Parsed once; the copies' names point into the kept table's file.
    static const CommandTable table = [] {
        ParseCommandTable(FuzzCommandTableFile());
        return g_CommandTable;
    }();
    g_CommandTable = table;
    BindScriptMachineCommands();
}

void InstallFuzzScriptsAndVariables() {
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
    Shape(50, {1024}, 1);
    Shape(51, {1024}, 2);
    Shape(52, {1024}, 3);
    Shape(70, {1024}, 1);
    DeclareInt(50, 0);
    DeclareReal(51, 0.0);
    DeclareString(52, "", 0);
    DeclareInt(70, 0);
    Shape(1000, {2, 3}, 1);
    DeclareInt(1000, 7);
    Shape(1001, {4}, 2);
    DeclareReal(1001, 2.5);
    Shape(1002, {3}, 3);
    DeclareString(1002, "text", 4);
    Shape(1003, {}, 1);
    DeclareInt(1003, 0);
}

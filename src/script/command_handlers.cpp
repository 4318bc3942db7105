#include "script/command_handlers.h"

#include "core/error_report.h"
#include "script/argument_fetch.h"
#include "script/state.h"

namespace {

// The commands whose whole work is evaluating and range-checking their arguments.
template <uint32_t Slot>
int8_t ArgumentsOnly() {
    return FetchArguments(Slot) != 0 ? int8_t{-1} : int8_t{0};
}

int8_t DoNothing() { return 0; }

}  // namespace

int8_t DefaultCommandHandler() {
    ReportErrorAt(900050, true);
    return -1;
}

void SetCommandHandler(uint32_t slot, CommandHandler handler) {
    if (slot < g_CommandHandlers.size()) g_CommandHandlers[slot] = handler != nullptr ? handler : &DefaultCommandHandler;
}

CommandHandler CommandHandlerOf(uint32_t slot) {
    return slot < g_CommandHandlers.size() ? g_CommandHandlers[slot] : &DefaultCommandHandler;
}

void ResetCommandHandlers() { g_CommandHandlers.fill(&DefaultCommandHandler); }

void BindScriptCommands() {
    SetCommandHandler(0, &ArgumentsOnly<0>);
    SetCommandHandler(7, &ArgumentsOnly<7>);
    SetCommandHandler(9, &DoNothing);
    SetCommandHandler(16, &ArgumentsOnly<16>);
    SetCommandHandler(52, &DoNothing);
    SetCommandHandler(67, &ArgumentsOnly<67>);
    SetCommandHandler(68, &ArgumentsOnly<68>);
    SetCommandHandler(69, &ArgumentsOnly<69>);
    SetCommandHandler(74, &ArgumentsOnly<74>);
    SetCommandHandler(75, &DoNothing);
    SetCommandHandler(78, &DoNothing);
    SetCommandHandler(80, &DoNothing);
    SetCommandHandler(81, &DoNothing);
    SetCommandHandler(82, &DoNothing);
    SetCommandHandler(86, &ArgumentsOnly<86>);
    SetCommandHandler(99, &ArgumentsOnly<99>);
}

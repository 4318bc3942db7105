/*
 * Keeps the slot-to-handler table and answers for slots outside it with the default handler.
 */
#include "script/command_handlers.h"

#include "core/error_report.h"
#include "script/state.h"

int8_t NoOperationCommand() { return 0; }

int8_t DefaultCommandHandler() {
    return Refuse(900050);
}

void SetCommandHandler(uint32_t slot, CommandHandler handler) {
    // A null handler restores the default; a slot beyond the table is ignored.
    if (slot < g_CommandHandlers.size()) g_CommandHandlers[slot] = handler != nullptr ? handler : &DefaultCommandHandler;
}

CommandHandler CommandHandlerOf(uint32_t slot) {
    return slot < g_CommandHandlers.size() ? g_CommandHandlers[slot] : &DefaultCommandHandler;
}

void ResetCommandHandlers() { g_CommandHandlers.fill(&DefaultCommandHandler); }

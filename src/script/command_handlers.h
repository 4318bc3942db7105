#pragma once
// The command handler table: one handler per command slot 0..118. A handler takes no
// parameters (it reads the running command through the current ExecContext and the argument
// fetch) and returns 0 to go on with the next command, anything else to yield; -1 after an
// error. The shell binds every slot at start-up from its list of the 119 slots.

#include <cstdint>

#include "script/argument_fetch.h"

using CommandHandler = int8_t (*)();

// Every slot nobody has bound: reports 900050 and returns -1.
int8_t DefaultCommandHandler();

void SetCommandHandler(uint32_t slot, CommandHandler handler);
// The handler of a slot; slots of 119 and above get the default handler.
CommandHandler CommandHandlerOf(uint32_t slot);
// Puts the default handler back into every slot.
void ResetCommandHandlers();

// The commands whose whole work is fetching and range-checking their arguments.
template <uint32_t Slot>
int8_t ArgumentsOnlyCommand() {
    return FetchArguments(Slot) != 0 ? int8_t{-1} : int8_t{0};
}
// The commands that do nothing.
int8_t NoOperationCommand();

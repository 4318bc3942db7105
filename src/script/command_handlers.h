#pragma once
// The command handler table: one handler per command slot 0..118. A handler takes no
// parameters (it reads the running command through the current ExecContext and the argument
// fetch) and returns 0 to go on with the next command, anything else to yield; -1 after an
// error. Each subsystem binds its own slots from its own folder with a Bind...Commands().

#include <cstdint>

using CommandHandler = int8_t (*)();

// Every slot nobody has bound: reports 900050 and returns -1.
int8_t DefaultCommandHandler();

void SetCommandHandler(uint32_t slot, CommandHandler handler);
// The handler of a slot; slots of 119 and above get the default handler.
CommandHandler CommandHandlerOf(uint32_t slot);
// Puts the default handler back into every slot.
void ResetCommandHandlers();

// The script machine's own slots: the arguments-only commands (0, 7, 16, 67, 68, 69, 74, 86,
// 99) and the slots that do nothing (9, 52, 75, 78, 80, 81, 82).
void BindScriptCommands();

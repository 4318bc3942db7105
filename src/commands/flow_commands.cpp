/*
 * Connects the slot numbers of the flow-control commands to their handlers, so that the script can
 * dispatch them.
 */
#include "commands/flow_commands.h"

#include "commands/block_commands.h"
#include "commands/call_commands.h"
#include "commands/loop_commands.h"
#include "commands/thread_commands.h"
#include "script/command_handlers.h"

// The numbers must agree with the slots the handlers use themselves: LoopBreakCommand, for
// example, fetches its arguments as slot 57, and binding it elsewhere would not change that.
void BindFlowCommands() {
    SetCommandHandler(11, &ElseCommand);
    SetCommandHandler(43, &GotoCommand);
    SetCommandHandler(44, &GosubCommand);
    SetCommandHandler(45, &IfCommand);
    SetCommandHandler(46, &BranchEndCommand);
    SetCommandHandler(47, &IfBreakCommand);
    SetCommandHandler(48, &IfRetestCommand);
    SetCommandHandler(49, &IfEndCommand);
    SetCommandHandler(53, &LabelExistsCommand);
    SetCommandHandler(56, &LoopCommand);
    SetCommandHandler(57, &LoopBreakCommand);
    SetCommandHandler(58, &LoopContinueCommand);
    SetCommandHandler(59, &LoopEndCommand);
    SetCommandHandler(77, &ReturnCommand);
    SetCommandHandler(93, &ThreadStartCommand);
    SetCommandHandler(94, &ThreadEndCommand);
    SetCommandHandler(95, &ThreadGetCommand);
    SetCommandHandler(102, &WaitCommand);
}

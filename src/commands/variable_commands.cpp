/*
 * Connects command slots with the functions that run them; a number here must agree with the slot
 * a handler fetches its arguments with, as 101 does in VarInfoCommand.
 */
#include "commands/variable_commands.h"

#include "commands/array_command.h"
#include "commands/declaration_commands.h"
#include "commands/let_command.h"
#include "commands/math_command.h"
#include "commands/param_calc_command.h"
#include "commands/var_info_command.h"
#include "script/command_handlers.h"

void BindVariableCommands() {
    SetCommandHandler(26, &RealDimCommand);
    SetCommandHandler(51, &IntDimCommand);
    SetCommandHandler(54, &LetCommand);
    SetCommandHandler(61, &MathCommand);
    SetCommandHandler(62, &ParamCalcCommand);
    SetCommandHandler(90, &StrDimCommand);
    SetCommandHandler(100, &ArrayCommand);
    SetCommandHandler(101, &VarInfoCommand);
}

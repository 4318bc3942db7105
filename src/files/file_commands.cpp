/*
 * Ties the three file commands to their slots, the same numbers their handlers fetch arguments
 * with.
 */
#include "files/file_commands.h"

#include "files/csv_read_command.h"
#include "files/file_operation_command.h"
#include "files/file_query_command.h"
#include "script/command_handlers.h"

void BindFileCommands() {
    SetCommandHandler(8, CsvReadCommand);
    SetCommandHandler(21, FileOperationCommand);
    SetCommandHandler(22, FileQueryCommand);
}

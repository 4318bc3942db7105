#pragma once
// The variable, array and string commands.

// Binds slots 26, 51, 54, 61, 62, 90, 100 and 101.
void BindVariableCommands();

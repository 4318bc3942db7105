#pragma once
// The operations the script commands reach the window and input state through (the input and
// system settings commands, and LET on the window's system variables).

void InstallWindowEngineHooks();

#pragma once
// What the message text gives the script machine besides its commands: the message step of
// waiting threads, the readers of system variables 122 (the message text) and 123 (its codes),
// and their writes by LET.

void InstallMessageHooks();

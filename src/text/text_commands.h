#pragma once
// The text subsystem's part of the command table and the script machine.

// Binds MESSAGE_BOX (10), TEXT_SET (27), TEXT_GET (28), MESSAGE_END (79), MESSAGE_SET (96),
// MESSAGE_GET (97), MESSAGE_TEXT (106) and MESSAGE_VALUE (110); installs the message step of
// waiting threads, the readers of system variables 122 (the message text) and 123 (its
// codes), and their writes by LET.
void BindMessageCommands();

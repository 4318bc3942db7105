#pragma once
// MESSAGE_BOX (slot 10): a message box with its buttons, icon and default button, or the
// one-line input dialog; the answer and the typed text go into variables.

#include <cstdint>

int8_t MessageBoxCommand();

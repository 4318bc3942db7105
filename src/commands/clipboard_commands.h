#pragma once
// The clipboard commands CLIPBOARD_SET (5) and CLIPBOARD_GET (6). Their binding also takes
// REGISTRY_READ (76), the other command that reads a desktop service into a script text.

#include <cstdint>
#include <string>
#include <string_view>

int8_t ClipboardSetCommand();
int8_t ClipboardGetCommand();

// What CLIPBOARD_GET makes of the clipboard's Shift-JIS text: at most its first 1024 bytes
// (a double-byte character that starts within them is taken whole), without the bytes of
// value 31 or less (line breaks and every other control character).
std::string ClipboardTextForScript(std::string_view sjis);


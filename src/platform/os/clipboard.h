#pragma once
// The desktop's clipboard (CF_TEXT on Windows): engine texts are Shift-JIS, the clipboard
// holds UTF-8. Without a desktop clipboard (headless runs, tests) the process keeps a clipboard
// of its own, so what a script puts there can still be read back.

#include <optional>
#include <string>
#include <string_view>

namespace os {

// Puts the text on the clipboard; false when there is no desktop clipboard (headless), in which
// case the text went to the process's own clipboard.
bool SetClipboardText(std::string_view sjis);
// The clipboard's text as Shift-JIS; none when the clipboard holds no text.
std::optional<std::string> GetClipboardText();

// Empties the process's own clipboard (a test starts without clipboard text).
void ResetClipboardState();

}  // namespace os

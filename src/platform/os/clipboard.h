#pragma once
// The desktop's clipboard (CF_TEXT on Windows): engine texts are Shift-JIS, the clipboard
// holds UTF-8.

#include <string_view>

namespace os {

// Puts the text on the clipboard; false when there is no desktop clipboard (headless).
bool SetClipboardText(std::string_view sjis);

}  // namespace os

#include "text/text_hook.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/cp932.h"
#include "platform/os/clipboard.h"
#include "text/state.h"

namespace {

// The message's characters in queue order, its new lines and pages as line ends (none before
// the first character or after the last).
std::string ShownText() {
    const MessageText& m = g_MessageText;
    std::string text;
    int32_t at = 0;
    for (int32_t e = 0; e < m.mEntryCount; ++e) {
        char code = m.mCodes[static_cast<size_t>(e)];
        int32_t n = code == '2' ? 2 : code == '1' ? 1 : 0;
        if (n > 0 && at + n <= m.mTextLength) text.append(m.mText.data() + at, static_cast<size_t>(n));
        // The position moves with the code even when the bytes were not taken, so later characters
        // keep their place.
        at += n;
        if (code == 'R' || code == 'r' || code == 'P' || code == 'p') text += '\n';
    }
    size_t first = text.find_first_not_of('\n');
    if (first == std::string::npos) return {};
    // For a line end, "AB" and two more line ends, first is 1 and the last character is at 2,
    // which leaves 2 bytes.
    return text.substr(first, text.find_last_not_of('\n') + 1 - first);
}

// Whether every character of the message has been drawn; what may follow are its click
// waits, line and page ends.
bool AllCharactersShown() {
    const MessageText& m = g_MessageText;
    for (int32_t e = std::max(m.mDrawPosition, 0); e < m.mEntryCount; ++e) {
        char code = m.mCodes[static_cast<size_t>(e)];
        if (code == '1' || code == '2') return false;
    }
    return true;
}

}  // namespace

std::optional<TextHookMode> ParseTextHookMode(std::string_view name) {
    if (name == "stdout") return TextHookMode::Stdout;
    if (name == "clipboard") return TextHookMode::Clipboard;
    return std::nullopt;
}

void SetTextHookMode(TextHookMode mode) { g_TextHookMode = mode; }

void PublishShownMessage() {
    if (g_TextHookMode == TextHookMode::Off || g_TextHookSent || !AllCharactersShown()) return;
    std::string text = ShownText();
    if (text.empty()) return;
    g_TextHookSent = true;
    if (g_TextHookMode == TextHookMode::Clipboard) {
        if (!os::SetClipboardText(text) && !g_TextHookWarned) {
            std::fputs("kavori: --texthook clipboard: there is no clipboard (headless?)\n", stderr);
            g_TextHookWarned = true;
        }
        return;
    }
    std::string utf8 = Cp932ToUtf8(text) + "\n";
    std::fwrite(utf8.data(), 1, utf8.size(), stdout);
    std::fflush(stdout);
}

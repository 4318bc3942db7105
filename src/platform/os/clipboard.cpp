/*
 * Stores and returns clipboard text, converting between CP932 and UTF-8 on the way. Each call asks
 * DesktopClipboard whether to use SDL's clipboard or the process's own string.
 */
#include "platform/os/clipboard.h"

#include <SDL.h>

#include <utility>

#include "common/cp932.h"

namespace os {
namespace {

// The process's own clipboard, in UTF-8 as the desktop's would hold it.
std::optional<std::string> g_LocalClipboard;

// SDL's clipboard belongs to its video subsystem, so text stored locally before video starts is
// not seen afterwards.
bool DesktopClipboard() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

bool SetClipboardText(std::string_view sjis) {
    std::string utf8 = Cp932ToUtf8(sjis);
    if (!DesktopClipboard()) {
        g_LocalClipboard = std::move(utf8);
        return false;
    }
    return SDL_SetClipboardText(utf8.c_str()) == 0;
}

std::optional<std::string> GetClipboardText() {
    if (!DesktopClipboard()) {
        if (!g_LocalClipboard) return std::nullopt;
        return Utf8ToCp932(*g_LocalClipboard);
    }
    if (SDL_HasClipboardText() != SDL_TRUE) return std::nullopt;
    char* utf8 = SDL_GetClipboardText();
    if (utf8 == nullptr) return std::nullopt;
    std::string sjis = Utf8ToCp932(utf8);
    // SDL allocated this string, so SDL must free it, once the converted copy exists.
    SDL_free(utf8);
    return sjis;
}

void ResetClipboardState() { g_LocalClipboard.reset(); }

}  // namespace os

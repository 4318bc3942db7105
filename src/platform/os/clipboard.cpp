#include "platform/os/clipboard.h"

#include <SDL.h>

#include <string>

#include "common/cp932.h"

namespace os {

bool SetClipboardText(std::string_view sjis) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    std::string utf8 = Cp932ToUtf8(sjis);
    return SDL_SetClipboardText(utf8.c_str()) == 0;
}

}  // namespace os

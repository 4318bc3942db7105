#include "platform/ui/sdl/sdl_dialog.h"

#include <SDL.h>

namespace ui {
namespace {

uint32_t IconFlags(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Error: return SDL_MESSAGEBOX_ERROR;
        case BoxIcon::Warning: return SDL_MESSAGEBOX_WARNING;
        case BoxIcon::Information: return SDL_MESSAGEBOX_INFORMATION;
        case BoxIcon::None: return 0;
    }
    return 0;
}

std::optional<int> Show(const ButtonBox& box) {
    std::vector<std::string> labels;
    std::vector<SDL_MessageBoxButtonData> buttons;
    labels.reserve(box.mButtons.size());
    for (const Button& button : box.mButtons) labels.push_back(DisplayLabel(button.mLabel));
    for (size_t i = 0; i < box.mButtons.size(); ++i) {
        uint32_t flags = 0;
        if (i == box.mDefault) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (static_cast<int>(i) == box.mEscape) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back({flags, static_cast<int>(i), labels[i].c_str()});
    }
    SDL_MessageBoxData data{};
    data.flags = IconFlags(box.mIcon) | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
    data.title = box.mCaption.c_str();
    data.message = box.mText.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) return std::nullopt;
    return pressed;
}

const UiBackend kSdl = {Show};

}  // namespace

const UiBackend& SdlUiBackend() { return kSdl; }

}  // namespace ui

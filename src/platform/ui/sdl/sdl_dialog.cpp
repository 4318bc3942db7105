#include "platform/ui/sdl/sdl_dialog.h"

#include <SDL.h>

#include <string_view>
#include <vector>

#include "platform/ui/dialog_paint.h"
#include "platform/ui/sdl/sdl_menu.h"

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

std::optional<DialogKey> KeyOf(const SDL_KeyboardEvent& key) {
    bool shift = (key.keysym.mod & KMOD_SHIFT) != 0, ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    switch (key.keysym.sym) {
        case SDLK_TAB: return shift ? DialogKey::BackTab : DialogKey::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return ctrl ? DialogKey::CtrlEnter : DialogKey::Enter;
        case SDLK_ESCAPE: return DialogKey::Escape;
        case SDLK_SPACE: return DialogKey::Space;
        case SDLK_BACKSPACE: return DialogKey::Backspace;
        case SDLK_DELETE: return DialogKey::Delete;
        case SDLK_LEFT: return DialogKey::Left;
        case SDLK_RIGHT: return DialogKey::Right;
        case SDLK_HOME: return DialogKey::Home;
        case SDLK_END: return DialogKey::End;
        default: return std::nullopt;
    }
}

void Present(SDL_Window* window, const DialogState& state) {
    DialogPicture picture = PaintDialog(state);
    SDL_Surface* target = SDL_GetWindowSurface(window);
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(picture.mPixels.data(), picture.mWidth, picture.mHeight,
                                                             32, picture.mWidth * 4, SDL_PIXELFORMAT_ARGB8888);
    if (target != nullptr && source != nullptr) {
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_UpdateWindowSurface(window);
    }
    if (source != nullptr) SDL_FreeSurface(source);
    if (std::optional<PixelRect> caret = CaretPixels(state)) {
        SDL_Rect rect{caret->mX, caret->mY, caret->mWidth, caret->mHeight};
        SDL_SetTextInputRect(&rect);
    }
}

// One event of the dialog's own window; the id of the button that ended the dialog.
std::optional<int> Handle(DialogState& state, const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            if (std::optional<DialogKey> key = KeyOf(e.key)) return PressKey(state, *key);
            return std::nullopt;
        case SDL_TEXTINPUT: TypeText(state, e.text.text); return std::nullopt;
        case SDL_TEXTEDITING: ComposeText(state, e.edit.text); return std::nullopt;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) PointerDown(state, e.button.x, e.button.y);
            return std::nullopt;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) return PointerUp(state, e.button.x, e.button.y);
            return std::nullopt;
        default: return std::nullopt;  // closing the window does nothing: its close is removed
    }
}

uint32_t WindowOf(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return e.key.windowID;
        case SDL_TEXTINPUT: return e.text.windowID;
        case SDL_TEXTEDITING: return e.edit.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return e.button.windowID;
        case SDL_WINDOWEVENT: return e.window.windowID;
        default: return 0;
    }
}

// The dialog in a window of its own, modal: events of the other windows wait until it ends.
std::optional<DialogAnswer> RunDialog(const DialogTemplate& dialog) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return std::nullopt;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy")
        return std::nullopt;
    DialogState state = OpenDialog(dialog);
    PixelRect size = DialogPixelSize(dialog);
    SDL_Window* window = SDL_CreateWindow(dialog.mCaption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.mWidth, size.mHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_ALWAYS_ON_TOP);
    if (window == nullptr) return std::nullopt;
    uint32_t id = SDL_GetWindowID(window);
    bool textInputWasOn = SDL_IsTextInputActive() == SDL_TRUE;
    SDL_StartTextInput();
    std::vector<SDL_Event> others;
    std::optional<int> ended;
    Present(window, state);
    while (!ended) {
        SDL_Event e;
        if (SDL_WaitEvent(&e) == 0) break;
        if (WindowOf(e) != id) {
            if (e.type != SDL_QUIT) others.push_back(e);
            continue;
        }
        ended = Handle(state, e);
        Present(window, state);
    }
    if (!textInputWasOn) SDL_StopTextInput();
    SDL_DestroyWindow(window);
    for (SDL_Event& e : others) SDL_PushEvent(&e);
    if (!ended) return std::nullopt;
    return AnswerOf(state, *ended);
}

const UiBackend kSdl = {
    .mShow = Show, .mRunDialog = RunDialog, .mTrackPopup = SdlTrackPopup, .mMenuBandEvent = SdlMenuBandEvent};

}  // namespace

const UiBackend& SdlUiBackend() { return kSdl; }

}  // namespace ui

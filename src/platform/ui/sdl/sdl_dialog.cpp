#include "platform/ui/sdl/sdl_dialog.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "platform/os/quit_signals.h"
#include "platform/ui/box_dialog.h"
#include "platform/ui/dialog_paint.h"
#include "platform/ui/dialog_report.h"
#include "platform/ui/sdl/sdl_menu.h"
#include "platform/ui/state.h"
#include "platform/video/sdl/sdl_video.h"
#include "platform/video/video.h"

namespace ui {
namespace {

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
        case SDLK_UP: return DialogKey::Up;
        case SDLK_DOWN: return DialogKey::Down;
        case SDLK_HOME: return DialogKey::Home;
        case SDLK_END: return DialogKey::End;
        default: return std::nullopt;
    }
}

void Present(SDL_Window* window, const DialogState& state) {
    DialogPicture picture = PaintDialog(state);
    SDL_Surface* target = SDL_GetWindowSurface(window);
    // The surface borrows the picture's memory without copying, so it is freed before the picture
    // goes out of scope. ARGB8888 names a 32-bit value, whose bytes lie as B, G, R, A on a
    // little-endian machine.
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
        case SDL_KEYDOWN: {
            if (std::optional<DialogKey> key = KeyOf(e.key)) return PressKey(state, *key);
            SDL_Keycode sym = e.key.keysym.sym;
            bool letter = (sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9);
            if (letter && (e.key.keysym.mod & KMOD_CTRL) == 0)
                return PressMnemonic(state, static_cast<char32_t>(sym), (e.key.keysym.mod & KMOD_ALT) != 0);
            return std::nullopt;
        }
        case SDL_TEXTINPUT: TypeText(state, e.text.text); return std::nullopt;
        case SDL_TEXTEDITING: ComposeText(state, e.edit.text); return std::nullopt;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            PointerDown(state, e.button.x, e.button.y);
            if (e.button.clicks >= 2) return PointerDoubleClick(state, e.button.x, e.button.y);
            return std::nullopt;
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            SDL_GetMouseState(&x, &y);
            int32_t rows = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? e.wheel.y : -e.wheel.y;
            Wheel(state, x, y, rows);
            return std::nullopt;
        }
        case SDL_DROPFILE:
            DropText(state, e.drop.file);
            SDL_free(e.drop.file);
            return std::nullopt;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) return PointerUp(state, e.button.x, e.button.y);
            return std::nullopt;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE && state.mTemplate.mCloseId >= 0) return state.mTemplate.mCloseId;
            return std::nullopt;
        default: return std::nullopt;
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
        case SDL_MOUSEMOTION: return e.motion.windowID;
        case SDL_MOUSEWHEEL: return e.wheel.windowID;
        case SDL_WINDOWEVENT: return e.window.windowID;
        case SDL_DROPFILE: return e.drop.windowID;
        default: return 0;
    }
}

// While a dialog is open the other windows take no input, as a Windows owner disabled by its
// modal dialog: presses, typing, moves and the wheel meant for them go. Releases still reach
// them, so a key held when the dialog opened does not stay down.
bool InputForOthers(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
        case SDL_TEXTEDITING:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL: return true;
        default: return false;
    }
}

bool KeyboardInput(const SDL_Event& e) {
    return e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT || e.type == SDL_TEXTEDITING;
}

bool DesktopCanShow() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
}

SDL_Window* Owner() {
    SDL_Window* owner = g_DialogOwner >= 0 ? video::SdlWindowOf(g_DialogOwner) : nullptr;
    if (owner == nullptr || (SDL_GetWindowFlags(owner) & SDL_WINDOW_SHOWN) == 0) return nullptr;
    return owner;
}

// The dialog's font grows with the desktop's scale factor of the owner's monitor.
DialogTemplate Scaled(const DialogTemplate& dialog) {
    video::MonitorInfo monitor;
    int index = g_DialogOwner >= 0 ? video::MonitorOfWindow(g_DialogOwner) : 0;
    if (!video::GetMonitor(index, monitor) || monitor.mScale <= 1.0f) return dialog;
    DialogTemplate scaled = dialog;
    scaled.mPoints = static_cast<int32_t>(std::lround(dialog.mPoints * monitor.mScale));
    return scaled;
}

// Centred over the owner, kept on the owner's monitor; centred on the screen without one.
void PlaceOver(SDL_Window* window, SDL_Window* owner, int width, int height) {
    if (owner == nullptr) {
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    int ox = 0, oy = 0, ow = 0, oh = 0;
    SDL_GetWindowPosition(owner, &ox, &oy);
    SDL_GetWindowSize(owner, &ow, &oh);
    int x = ox + (ow - width) / 2, y = oy + (oh - height) / 2;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(owner)), &usable) == 0) {
        x = std::clamp(x, usable.x, std::max(usable.x, usable.x + usable.w - width));
        y = std::clamp(y, usable.y, std::max(usable.y, usable.y + usable.h - height));
    }
    SDL_SetWindowPosition(window, x, y);
}

bool HasEditField(const DialogTemplate& dialog) {
    for (const DialogControl& c : dialog.mControls)
        if (c.mKind == ControlKind::Edit && !c.mReadOnly) return true;
    return false;
}

// How often a dialog waiting for events looks for a quit signal.
constexpr int kQuitCheckMs = 100;

// The dialog in a window of its own, modal for the owner: events of the other windows wait
// until it ends (their input goes), and the owner's picture is shown again when the dialog
// uncovers it. Nothing when no window can be made.
std::optional<DialogAnswer> RunModal(const DialogTemplate& unscaled) {
    DialogTemplate dialog = Scaled(unscaled);
    DialogState state = OpenDialog(dialog);
    PixelRect size = DialogPixelSize(dialog);
    SDL_Window* owner = Owner();
    uint32_t flags = SDL_WINDOW_HIDDEN | (owner == nullptr ? SDL_WINDOW_ALWAYS_ON_TOP : 0);
    SDL_Window* window = SDL_CreateWindow(dialog.mCaption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.mWidth, size.mHeight, flags);
    if (window == nullptr) return std::nullopt;
    // The surface first: making it may make the window anew (an accelerated one), which would
    // drop what is set on the window below.
    SDL_GetWindowSurface(window);
    video::MarkDialogWindow(window);
    if (owner != nullptr) SDL_SetWindowModalFor(window, owner);
    PlaceOver(window, owner, size.mWidth, size.mHeight);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    uint32_t id = SDL_GetWindowID(window);
    bool textInputWasOn = SDL_IsTextInputActive() == SDL_TRUE;
    bool typing = HasEditField(dialog);
    if (typing) SDL_StartTextInput();
    std::vector<SDL_Event> others;
    std::optional<int> ended;
    Present(window, state);
    // A quit signal ends the dialog unanswered (the caller then takes its default answer), so
    // the engine can shut down.
    while (!ended && os::QuitSignalNumber() == 0) {
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, kQuitCheckMs) == 0) continue;
        if (WindowOf(e) != id) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED && owner != nullptr &&
                e.window.windowID == SDL_GetWindowID(owner))
                SDL_UpdateWindowSurface(owner);
            if (e.type != SDL_QUIT && !InputForOthers(e)) others.push_back(e);
            // The keyboard belongs to the dialog while it is open, as the focus of a disabled
            // Windows owner goes to its modal dialog: typing that reaches another window (the
            // window manager left the focus there, or SDL has not yet taken the dialog's)
            // answers the dialog, which takes the focus.
            if (!KeyboardInput(e)) continue;
            SDL_RaiseWindow(window);
            SDL_SetWindowInputFocus(window);
        }
        ended = Handle(state, e);
        Present(window, state);
    }
    if (typing && !textInputWasOn) SDL_StopTextInput();
    SDL_DestroyWindow(window);
    for (SDL_Event& e : others) SDL_PushEvent(&e);
    if (!ended) return std::nullopt;
    return AnswerOf(state, *ended);
}

std::optional<int> Show(const ButtonBox& box) {
    if (!DesktopCanShow()) return std::nullopt;
    TellStandardError(BoxBlock(box));
    std::optional<DialogAnswer> answer = RunModal(BoxDialogTemplate(box));
    if (!answer) return std::nullopt;
    for (size_t i = 0; i < box.mButtons.size(); ++i) {
        if (box.mButtons[i].mId != answer->mId) continue;
        TellStandardError(BoxAnswer(box, i));
        return static_cast<int>(i);
    }
    return -1;
}

std::optional<DialogAnswer> RunDialog(const DialogTemplate& dialog) {
    if (!DesktopCanShow()) return std::nullopt;
    TellStandardError(DialogBlock(dialog));
    std::optional<DialogAnswer> answer = RunModal(dialog);
    if (answer) TellStandardError(DialogAnswerLines(dialog, *answer));
    return answer;
}

const UiBackend kSdl = {
    .mShow = Show, .mRunDialog = RunDialog, .mTrackPopup = SdlTrackPopup, .mMenuBandEvent = SdlMenuBandEvent};

}  // namespace

const UiBackend& SdlUiBackend() { return kSdl; }

}  // namespace ui

/*
 * Turns one SDL event into the engine's Event. The switch on the SDL type picks the kind, the
 * caller's lookup maps the SDL window id to ours, and window events go on to a second switch for
 * their subtype. Nothing is kept between calls. A false return means the event is to be dropped,
 * and joystick and controller events end up there too, so the caller can offer them to another
 * translator.
 */
#include "platform/video/sdl/sdl_event.h"

#include "platform/video/sdl/sdl_key_map.h"

namespace video {
namespace {

// SDL has separate bits for the left and right key of each pair, and its KMOD_SHIFT, KMOD_CTRL and
// KMOD_ALT masks cover both, so either side sets the one engine flag. Lock keys and the GUI keys
// are left out.
uint32_t Modifiers(uint16_t sdl) {
    uint32_t mods = 0;
    if ((sdl & KMOD_SHIFT) != 0) mods |= kModShift;
    if ((sdl & KMOD_CTRL) != 0) mods |= kModCtrl;
    if ((sdl & KMOD_ALT) != 0) mods |= kModAlt;
    return mods;
}

// Expects event.mWindow to be filled in already and adds the kind, plus data1 and data2 where the
// subtype carries a size or a position.
bool TranslateWindowEvent(const SDL_WindowEvent& sdl, Event& event) {
    switch (sdl.event) {
        case SDL_WINDOWEVENT_CLOSE: event.mKind = EventKind::CloseRequest; return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED: event.mKind = EventKind::Activated; return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: event.mKind = EventKind::Deactivated; return true;
        // SDL sends SIZE_CHANGED for size changes made by the program as well as by the user,
        // while its RESIZED event covers only outside changes, so that one falls to the default
        // and a resize is not reported twice.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            event.mKind = EventKind::Resized;
            event.mX = sdl.data1;
            event.mY = sdl.data2;
            return true;
        case SDL_WINDOWEVENT_MOVED:
            event.mKind = EventKind::Moved;
            event.mX = sdl.data1;
            event.mY = sdl.data2;
            return true;
        case SDL_WINDOWEVENT_MINIMIZED: event.mKind = EventKind::Minimized; return true;
        case SDL_WINDOWEVENT_MAXIMIZED: event.mKind = EventKind::Maximized; return true;
        case SDL_WINDOWEVENT_RESTORED: event.mKind = EventKind::Restored; return true;
        case SDL_WINDOWEVENT_EXPOSED: event.mKind = EventKind::Exposed; return true;
        // The backend fills in where the pointer went.
        case SDL_WINDOWEVENT_LEAVE: event.mKind = EventKind::PointerOutside; return true;
        default: return false;
    }
}

}  // namespace

bool TranslateSdlEvent(const SDL_Event& sdl, WindowLookup lookup, Event& event) {
    // Clears what an earlier translation left, so fields a case does not set keep their defaults.
    event = Event{};
    switch (sdl.type) {
        case SDL_QUIT: event.mKind = EventKind::Quit; return true;
        case SDL_WINDOWEVENT:
            // The lookup may give -1 for a window that is not ours; the event is still translated,
            // with that id.
            event.mWindow = lookup(sdl.window.windowID);
            return TranslateWindowEvent(sdl.window, event);
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            event.mKind = sdl.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
            event.mWindow = lookup(sdl.key.windowID);
            event.mModifiers = Modifiers(sdl.key.keysym.mod);
            // Uses the modifiers set just above: Pause gives 19 alone and 3 with Ctrl.
            event.mCode = VirtualKeyOfScancode(sdl.key.keysym.scancode, (event.mModifiers & kModCtrl) != 0);
            // A key without a number is dropped, though the kind and window are already filled in.
            return event.mCode != 0;
        case SDL_MOUSEMOTION:
            event.mKind = EventKind::MouseMove;
            event.mWindow = lookup(sdl.motion.windowID);
            event.mX = sdl.motion.x;
            event.mY = sdl.motion.y;
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL numbers the buttons as we do: 1 left, 2 middle, 3 right, 4 and 5 the extra ones.
            event.mKind = sdl.type == SDL_MOUSEBUTTONDOWN ? EventKind::MouseDown : EventKind::MouseUp;
            event.mWindow = lookup(sdl.button.windowID);
            event.mCode = sdl.button.button;
            event.mX = sdl.button.x;
            event.mY = sdl.button.y;
            return true;
        case SDL_MOUSEWHEEL: {
            // With a flipped ("natural") direction SDL reports the opposite sign, so a y of -1
            // becomes 1 here and the engine sees one convention.
            int flip = sdl.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            event.mKind = EventKind::MouseWheel;
            event.mWindow = lookup(sdl.wheel.windowID);
            event.mX = sdl.wheel.x * flip;
            event.mY = sdl.wheel.y * flip;
            return true;
        }
        case SDL_DROPBEGIN:
        case SDL_DROPCOMPLETE:
            event.mKind = sdl.type == SDL_DROPBEGIN ? EventKind::DropBegin : EventKind::DropComplete;
            event.mWindow = lookup(sdl.drop.windowID);
            return true;
        case SDL_DROPFILE:
            event.mKind = EventKind::DropFile;
            event.mWindow = lookup(sdl.drop.windowID);
            // SDL may give no file name; the event then carries an empty text.
            event.mText = sdl.drop.file != nullptr ? sdl.drop.file : "";
            return true;
        case SDL_TEXTINPUT:
            event.mKind = EventKind::TextInput;
            event.mWindow = lookup(sdl.text.windowID);
            event.mText = sdl.text.text;
            return true;
        default: return false;
    }
}

}  // namespace video

/*
 * Keeps the table of open joysticks and game controllers and turns their SDL events into engine
 * events. Slots in g_SdlJoysticks are found by SDL's instance id, and the slot index is what the
 * engine sees as the joystick number. A device event opens or closes a slot; axis and button
 * events are looked up through it and dropped when the device has none. InitJoysticks must run
 * before events are translated, and ShutdownJoysticks closes what is still open.
 */
#include "platform/video/sdl/sdl_joystick.h"

#include "platform/video/state.h"

namespace video {
namespace {

using JoystickSlot = SdlJoystickSlot;

// Also finds a free slot when asked for -1, so a cleared JoystickSlot must hold -1 as its
// instance. The lowest match wins: with slots 0 and 2 in use, a new device gets slot 1.
int SlotOf(SDL_JoystickID instance) {
    for (int i = 0; i < kJoystickSlots; ++i)
        if (g_SdlJoysticks[static_cast<size_t>(i)].mInstance == instance) return i;
    return -1;
}

// Takes a device index, which SDL uses only for adding; later events name the device by its
// instance id, so that is what the slot stores.
bool Open(int deviceIndex, Event& event) {
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A negative id is SDL's error result and would also match a free slot below. A device that
    // already has a slot is not opened twice.
    if (instance < 0 || SlotOf(instance) >= 0) return false;
    int slot = SlotOf(-1);
    // With all slots taken the device is left unopened and no event is sent.
    if (slot < 0) return false;
    JoystickSlot& s = g_SdlJoysticks[static_cast<size_t>(slot)];
    s = JoystickSlot{};
    if (SDL_IsGameController(deviceIndex)) s.mController = SDL_GameControllerOpen(deviceIndex);
    // A controller that cannot be opened as one falls back to a plain joystick, so a slot holds
    // one handle or the other, not both.
    if (s.mController == nullptr) s.mJoystick = SDL_JoystickOpen(deviceIndex);
    if (s.mController == nullptr && s.mJoystick == nullptr) return false;
    // Set only after an open has succeeded, since this is what marks the slot as taken.
    s.mInstance = instance;
    event.mKind = EventKind::JoystickAdded;
    event.mCode = slot;
    return true;
}

// Takes the instance id. The handle is closed before the slot is cleared, because clearing forgets
// the pointers and makes the slot free for the next device.
bool Close(SDL_JoystickID instance, Event& event) {
    int slot = SlotOf(instance);
    if (slot < 0) return false;
    JoystickSlot& s = g_SdlJoysticks[static_cast<size_t>(slot)];
    if (s.mController != nullptr) SDL_GameControllerClose(s.mController);
    if (s.mJoystick != nullptr) SDL_JoystickClose(s.mJoystick);
    s = JoystickSlot{};
    event.mKind = EventKind::JoystickRemoved;
    event.mCode = slot;
    return true;
}

// Axis 0 is horizontal and 1 vertical; the value is passed on as given, so callers convert it
// first.
bool Axis(int slot, int axis, int value, Event& event) {
    event.mKind = EventKind::JoystickAxis;
    event.mCode = slot;
    event.mX = axis;
    event.mY = value;
    return true;
}

// A held D-pad direction wins over the stick on its axis.
int ControllerAxis(const JoystickSlot& s, int axis) {
    // The bits of mPad are 1 up, 2 down, 4 left and 8 right. Axis 0 therefore tests 4 and 8, axis
    // 1 tests 1 and 2. If both directions of an axis are held, the low end (left or up) wins.
    uint8_t low = axis == 0 ? 4 : 1, high = axis == 0 ? 8 : 2;
    if ((s.mPad & low) != 0) return 0;
    if ((s.mPad & high) != 0) return 65535;
    return s.mStick[static_cast<size_t>(axis)];
}

bool ControllerAxisEvent(const SDL_ControllerAxisEvent& sdl, Event& event) {
    int slot = SlotOf(sdl.which);
    if (slot < 0) return false;
    JoystickSlot& s = g_SdlJoysticks[static_cast<size_t>(slot)];
    if (sdl.axis != SDL_CONTROLLER_AXIS_LEFTX && sdl.axis != SDL_CONTROLLER_AXIS_LEFTY) return false;
    int axis = sdl.axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
    // The stick is remembered even while the D-pad overrides it, so releasing the pad brings back
    // the current stick position. With 40000 stored for axis 0, pressing right reports 65535 and
    // letting go reports 40000 again.
    s.mStick[static_cast<size_t>(axis)] = JoystickAxisValue(sdl.value);
    return Axis(slot, axis, ControllerAxis(s, axis), event);
}

// D-pad buttons become axis events and the rest become numbered buttons, so pressing the pad
// yields no button event.
bool ControllerButtonEvent(const SDL_ControllerButtonEvent& sdl, bool down, Event& event) {
    int slot = SlotOf(sdl.which);
    if (slot < 0) return false;
    JoystickSlot& s = g_SdlJoysticks[static_cast<size_t>(slot)];
    uint8_t pad = 0;
    switch (sdl.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: pad = 1; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pad = 2; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pad = 4; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pad = 8; break;
        default: break;
    }
    if (pad != 0) {
        // Each direction has its own bit, so releasing one leaves the others held: right and up is
        // 9, and letting go of up leaves 8.
        s.mPad = static_cast<uint8_t>(down ? (s.mPad | pad) : (s.mPad & ~pad));
        // Left and right (4 and 8) belong to axis 0, up and down (1 and 2) to axis 1.
        int axis = pad >= 4 ? 0 : 1;
        return Axis(slot, axis, ControllerAxis(s, axis), event);
    }
    int number = ControllerButtonNumber(sdl.button);
    if (number < 0) return false;
    event.mKind = down ? EventKind::JoystickButtonDown : EventKind::JoystickButtonUp;
    event.mCode = slot;
    event.mX = number;
    return true;
}

// Plain joysticks only: a controller's own events already describe the same device.
int PlainJoystickSlot(SDL_JoystickID instance) {
    // Controllers that were opened as such give -1 here like unknown devices. Without this their
    // input would arrive twice, once in raw joystick numbering.
    int slot = SlotOf(instance);
    return slot >= 0 && g_SdlJoysticks[static_cast<size_t>(slot)].mController == nullptr ? slot : -1;
}

}  // namespace

bool InitJoysticks() {
    g_SdlJoysticks.fill(JoystickSlot{});
    // SDL starts its joystick subsystem along with this one, which is where the device events come
    // from. On failure the slots stay empty and the flag keeps ShutdownJoysticks from doing
    // anything.
    g_SdlJoysticksStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return g_SdlJoysticksStarted;
}

void ShutdownJoysticks() {
    if (!g_SdlJoysticksStarted) return;
    // Devices are closed while the subsystem that owns them is still running.
    for (JoystickSlot& s : g_SdlJoysticks) {
        if (s.mController != nullptr) SDL_GameControllerClose(s.mController);
        if (s.mJoystick != nullptr) SDL_JoystickClose(s.mJoystick);
        s = JoystickSlot{};
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    g_SdlJoysticksStarted = false;
}

// The layout a Windows game pad driver gives: A, B, X, Y, the shoulders, Back, Start and the
// stick presses first, then the buttons it has no number for.
int ControllerButtonNumber(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return 0;
        case SDL_CONTROLLER_BUTTON_B: return 1;
        case SDL_CONTROLLER_BUTTON_X: return 2;
        case SDL_CONTROLLER_BUTTON_Y: return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
        case SDL_CONTROLLER_BUTTON_BACK: return 6;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
        case SDL_CONTROLLER_BUTTON_GUIDE: return 10;
        case SDL_CONTROLLER_BUTTON_MISC1: return 11;
        case SDL_CONTROLLER_BUTTON_PADDLE1: return 12;
        case SDL_CONTROLLER_BUTTON_PADDLE2: return 13;
        case SDL_CONTROLLER_BUTTON_PADDLE3: return 14;
        case SDL_CONTROLLER_BUTTON_PADDLE4: return 15;
        case SDL_CONTROLLER_BUTTON_TOUCHPAD: return 16;
        default: return -1;
    }
}

// Handles the joystick form of the device events for controllers too, so a controller is added and
// removed once. On false the event may be partly filled and is not to be used.
bool TranslateJoystickEvent(const SDL_Event& sdl, Event& event) {
    event = Event{};
    switch (sdl.type) {
        case SDL_JOYDEVICEADDED: return Open(sdl.jdevice.which, event);
        case SDL_JOYDEVICEREMOVED: return Close(sdl.jdevice.which, event);
        case SDL_JOYAXISMOTION: {
            int slot = PlainJoystickSlot(sdl.jaxis.which);
            // The axis index is unsigned, so only the upper end needs a check; axes from 2 on are
            // dropped.
            if (slot < 0 || sdl.jaxis.axis > 1) return false;
            return Axis(slot, sdl.jaxis.axis, JoystickAxisValue(sdl.jaxis.value), event);
        }
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            int slot = PlainJoystickSlot(sdl.jbutton.which);
            // Buttons 0 to 31 pass with their SDL number unchanged.
            if (slot < 0 || sdl.jbutton.button >= 32) return false;
            event.mKind = sdl.type == SDL_JOYBUTTONDOWN ? EventKind::JoystickButtonDown : EventKind::JoystickButtonUp;
            event.mCode = slot;
            event.mX = sdl.jbutton.button;
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: return ControllerAxisEvent(sdl.caxis, event);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return ControllerButtonEvent(sdl.cbutton, sdl.type == SDL_CONTROLLERBUTTONDOWN, event);
        default: return false;
    }
}

}  // namespace video

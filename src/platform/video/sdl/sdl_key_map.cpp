/*
 * Maps SDL scancodes to Windows virtual-key numbers through a table built at compile time. The
 * table is indexed by scancode and a zero entry means the key has no number. The lookup adds a
 * range check and the one key that depends on Ctrl.
 */
#include "platform/video/sdl/sdl_key_map.h"

#include <SDL.h>

#include <array>

namespace video {
namespace {

// Starts from all zeros, so a key not named here stays unmapped.
constexpr std::array<uint8_t, SDL_NUM_SCANCODES> BuildKeyMap() {
    std::array<uint8_t, SDL_NUM_SCANCODES> t{};
    // Letters are consecutive in both numberings, and a letter's virtual key is its capital:
    // SDL_SCANCODE_A + 2 gives 'C', 67.
    for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = static_cast<uint8_t>('A' + i);
    for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = static_cast<uint8_t>('1' + i);
    // SDL puts 0 after 9 while the virtual keys put it before 1, so it cannot be part of the loop;
    // the keypad's 0 is apart for the same reason.
    t[SDL_SCANCODE_0] = '0';
    for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = static_cast<uint8_t>(112 + i);
    for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F13 + i] = static_cast<uint8_t>(124 + i);
    // Keypad digits run from 96 for 0 to 105 for 9, apart from the digits of the top row.
    for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_KP_1 + i] = static_cast<uint8_t>(97 + i);
    t[SDL_SCANCODE_KP_0] = 96;
    t[SDL_SCANCODE_BACKSPACE] = 8;
    t[SDL_SCANCODE_TAB] = 9;
    t[SDL_SCANCODE_RETURN] = 13;
    // Both Enter keys share 13, so the engine cannot tell them apart by code.
    t[SDL_SCANCODE_KP_ENTER] = 13;
    t[SDL_SCANCODE_PAUSE] = 19;
    t[SDL_SCANCODE_CAPSLOCK] = 20;
    t[SDL_SCANCODE_INTERNATIONAL2] = 21;  // katakana / hiragana
    t[SDL_SCANCODE_INTERNATIONAL4] = 28;  // henkan
    t[SDL_SCANCODE_INTERNATIONAL5] = 29;  // muhenkan
    t[SDL_SCANCODE_ESCAPE] = 27;
    t[SDL_SCANCODE_SPACE] = 32;
    t[SDL_SCANCODE_PAGEUP] = 33;
    t[SDL_SCANCODE_PAGEDOWN] = 34;
    t[SDL_SCANCODE_END] = 35;
    t[SDL_SCANCODE_HOME] = 36;
    t[SDL_SCANCODE_LEFT] = 37;
    t[SDL_SCANCODE_UP] = 38;
    t[SDL_SCANCODE_RIGHT] = 39;
    t[SDL_SCANCODE_DOWN] = 40;
    t[SDL_SCANCODE_PRINTSCREEN] = 44;
    t[SDL_SCANCODE_INSERT] = 45;
    t[SDL_SCANCODE_DELETE] = 46;
    t[SDL_SCANCODE_HELP] = 47;
    t[SDL_SCANCODE_LGUI] = 91;
    t[SDL_SCANCODE_RGUI] = 92;
    t[SDL_SCANCODE_APPLICATION] = 93;
    t[SDL_SCANCODE_KP_MULTIPLY] = 106;
    t[SDL_SCANCODE_KP_PLUS] = 107;
    t[SDL_SCANCODE_KP_COMMA] = 108;
    t[SDL_SCANCODE_KP_MINUS] = 109;
    t[SDL_SCANCODE_KP_PERIOD] = 110;
    t[SDL_SCANCODE_KP_DIVIDE] = 111;
    t[SDL_SCANCODE_NUMLOCKCLEAR] = 144;
    t[SDL_SCANCODE_SCROLLLOCK] = 145;
    // Left and right modifiers get their own numbers, not the shared 16 to 18.
    t[SDL_SCANCODE_LSHIFT] = 160;
    t[SDL_SCANCODE_RSHIFT] = 161;
    t[SDL_SCANCODE_LCTRL] = 162;
    t[SDL_SCANCODE_RCTRL] = 163;
    t[SDL_SCANCODE_LALT] = 164;
    t[SDL_SCANCODE_RALT] = 165;
    t[SDL_SCANCODE_SEMICOLON] = 186;
    t[SDL_SCANCODE_EQUALS] = 187;
    t[SDL_SCANCODE_COMMA] = 188;
    t[SDL_SCANCODE_MINUS] = 189;
    t[SDL_SCANCODE_PERIOD] = 190;
    t[SDL_SCANCODE_SLASH] = 191;
    t[SDL_SCANCODE_GRAVE] = 192;
    t[SDL_SCANCODE_LEFTBRACKET] = 219;
    t[SDL_SCANCODE_BACKSLASH] = 220;
    t[SDL_SCANCODE_NONUSHASH] = 220;
    t[SDL_SCANCODE_INTERNATIONAL3] = 220;  // yen
    t[SDL_SCANCODE_RIGHTBRACKET] = 221;
    t[SDL_SCANCODE_APOSTROPHE] = 222;
    t[SDL_SCANCODE_NONUSBACKSLASH] = 226;
    t[SDL_SCANCODE_INTERNATIONAL1] = 226;  // ro
    return t;
}

constexpr std::array<uint8_t, SDL_NUM_SCANCODES> kKeyMap = BuildKeyMap();

}  // namespace

int VirtualKeyOfScancode(int scancode, bool ctrlHeld) {
    // Guards the array index; out of range reads as an unmapped key.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    if (scancode == SDL_SCANCODE_PAUSE && ctrlHeld) return 3;
    return kKeyMap[static_cast<size_t>(scancode)];
}

}  // namespace video

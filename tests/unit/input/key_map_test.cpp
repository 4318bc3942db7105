// SDL scancodes to the Windows virtual keys of the input slots.

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "platform/video/sdl/sdl_key_map.h"
#include "window/input/input_slots.h"

namespace {

TEST(KeyMap, ScancodesGiveTheWindowsVirtualKeys) {
    struct Case {
        int mScancode;
        int mKey;
    };
    const Case cases[] = {
        {SDL_SCANCODE_A, 'A'},         {SDL_SCANCODE_Z, 'Z'},           {SDL_SCANCODE_0, '0'},
        {SDL_SCANCODE_9, '9'},         {SDL_SCANCODE_RETURN, 13},       {SDL_SCANCODE_KP_ENTER, 13},
        {SDL_SCANCODE_ESCAPE, 27},     {SDL_SCANCODE_BACKSPACE, 8},     {SDL_SCANCODE_TAB, 9},
        {SDL_SCANCODE_SPACE, 32},      {SDL_SCANCODE_LEFT, 37},         {SDL_SCANCODE_UP, 38},
        {SDL_SCANCODE_RIGHT, 39},      {SDL_SCANCODE_DOWN, 40},         {SDL_SCANCODE_PAGEUP, 33},
        {SDL_SCANCODE_F1, 112},        {SDL_SCANCODE_F12, 123},         {SDL_SCANCODE_F24, 135},
        {SDL_SCANCODE_KP_0, 96},       {SDL_SCANCODE_KP_9, 105},        {SDL_SCANCODE_KP_DIVIDE, 111},
        {SDL_SCANCODE_LSHIFT, 160},    {SDL_SCANCODE_RCTRL, 163},       {SDL_SCANCODE_RALT, 165},
        {SDL_SCANCODE_SEMICOLON, 186}, {SDL_SCANCODE_GRAVE, 192},       {SDL_SCANCODE_APOSTROPHE, 222},
        {SDL_SCANCODE_INTERNATIONAL1, 226},  // the Japanese ro key
        {SDL_SCANCODE_INTERNATIONAL3, 220},  // the yen key
        {SDL_SCANCODE_CAPSLOCK, 20},   {SDL_SCANCODE_UNKNOWN, 0},       {SDL_NUM_SCANCODES, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(video::VirtualKeyOfScancode(c.mScancode, false), c.mKey) << c.mScancode;
    EXPECT_EQ(video::VirtualKeyOfScancode(SDL_SCANCODE_PAUSE, false), 19);
    EXPECT_EQ(video::VirtualKeyOfScancode(SDL_SCANCODE_PAUSE, true), 3) << "Ctrl+Pause is the cancel key";
}

TEST(KeyMap, EverySampledKeyHasAKeyOnTheKeyboard) {
    std::set<int> reachable;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode)
        reachable.insert(video::VirtualKeyOfScancode(scancode, false));
    std::set<int> sampled(kSampledKeys.begin(), kSampledKeys.end());
    EXPECT_EQ(sampled.size(), kSampledKeyCount) << "the 117 codes are all different";
    for (int key : sampled) {
        // The generic Shift, Ctrl and Alt follow their left and right keys.
        if (key >= 16 && key <= 18) continue;
        EXPECT_EQ(reachable.count(key), 1u) << "virtual key " << key;
    }
}

}  // namespace

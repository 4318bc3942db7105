/*
 * Checks the SDL side of the video layer in two parts. The first opens a real SDL window on the
 * offscreen driver, presents a picture and reads it back. The second feeds hand-made SDL events to
 * TranslateSdlEvent, which needs no window: it gets a function that turns SDL window ids into the
 * engine's ids, and fills in a video::Event or returns false for events the engine does not use.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/video/sdl/sdl_event.h"
#include "platform/video/state.h"
#include "platform/video/video.h"
#include "temp_folder.h"

namespace {

using platform_test::ScopedEnv;

TEST(SdlVideo, OffscreenWindowTitlePresentDestroy) {
    // Must be set before Init, because SDL chooses its video driver when the video subsystem
    // starts.
    ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    // The window surface in memory: SDL would otherwise probe OpenGL first, which loads a
    // GPU driver that leaks at exit and has nothing to do with what is tested here.
    ScopedEnv surface("SDL_FRAMEBUFFER_ACCELERATION", "0");
    if (!video::Init({})) GTEST_SKIP() << "SDL video cannot start: " << SDL_GetError();
    EXPECT_FALSE(video::Headless());
    video::WindowDesc desc;
    desc.mTitle = "\x83\x65\x83\x58\x83\x67";  // テスト
    desc.mWidth = 64;
    desc.mHeight = 32;
    video::WindowId window = video::CreateWindow(desc);
    ASSERT_GE(window, 0);
    EXPECT_FALSE(video::WindowVisible(window));
    EXPECT_EQ(video::GetWindowTitle(window), "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88");
    video::ShowWindow(window, true);
    int width = 0, height = 0;
    video::GetClientSize(window, width, height);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);

    // Opaque colours survive any window surface format; the alpha byte must not blend.
    std::string picture(64 * 32 * 4, '\0');
    // Four coloured quarters: blue is full in the left half and red is high in the lower half, so
    // a mirrored, flipped or shifted picture or swapped channels would show. Alpha is 0, which
    // would make the picture vanish if it were blended.
    for (size_t i = 0; i < picture.size(); i += 4) {
        size_t pixel = i / 4;
        picture[i] = static_cast<char>(pixel % 64 < 32 ? 0xFF : 0x00);
        picture[i + 1] = static_cast<char>(0x80);
        picture[i + 2] = static_cast<char>(pixel / 64 < 16 ? 0x10 : 0xF0);
        picture[i + 3] = 0;
    }
    // The pitch is 64 pixels of four bytes, 256.
    ASSERT_TRUE(video::Present(window, reinterpret_cast<const uint8_t*>(picture.data()), 64, 32, 256, {}));
    std::string shown;
    ASSERT_TRUE(video::LastPresented(window, shown, width, height));
    ASSERT_EQ(shown.size(), picture.size());
    for (size_t i = 0; i < picture.size(); i += 4) {
        // Compares blue, green and red and leaves out the fourth byte, which the window surface
        // need not keep.
        ASSERT_EQ(shown.compare(i, 3, picture, i, 3), 0) << "pixel " << i / 4;
    }

    video::DestroyWindow(window);
    EXPECT_FALSE(video::WindowExists(window));
    video::Event event;
    // Takes out the events that the window's life has queued, until PollEvent reports an empty
    // queue.
    while (video::PollEvent(event)) {
    }
    video::ResetVideoState();
}

// Stands in for the real window table: SDL id 3 becomes 7 and other ids become -1. The two numbers
// differ so that an id passed on without the lookup is noticed.
video::WindowId LookUpAsSeven(uint32_t id) { return id == 3 ? 7 : -1; }

TEST(SdlEvent, TranslatesWhatTheEngineUses) {
    struct Case {
        SDL_Event mSdl;
        video::EventKind mKind;
        video::WindowId mWindow;
        int mCode, mX, mY;
    };
    // Builds window events for SDL id 3; data1 and data2 carry the new size when the window is
    // resized.
    auto window = [](uint8_t what, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = 3;
        e.window.event = what;
        e.window.data1 = data1;
        e.window.data2 = data2;
        return e;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event key{};
    key.type = SDL_KEYUP;
    key.key.windowID = 3;
    key.key.keysym.scancode = SDL_SCANCODE_RETURN;
    key.key.keysym.mod = KMOD_LSHIFT;
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    // An id the lookup does not know: the click must still be delivered, with window -1.
    button.button.windowID = 9;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 10;
    button.button.y = 20;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = 3;
    motion.motion.x = -5;
    motion.motion.y = 600;
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = 3;
    wheel.wheel.y = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    // Columns after the kind are window, code, x and y. Resizing reports 800 x 450 in x and y, the
    // right button is number 3, and mouse positions outside the window, such as -5, pass
    // unchanged. The wheel reports its steps in y; a flipped direction reverses the sign, so 2
    // becomes -2.
    const Case cases[] = {
        {quit, video::EventKind::Quit, -1, 0, 0, 0},
        {window(SDL_WINDOWEVENT_CLOSE), video::EventKind::CloseRequest, 7, 0, 0, 0},
        {window(SDL_WINDOWEVENT_FOCUS_GAINED), video::EventKind::Activated, 7, 0, 0, 0},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), video::EventKind::Deactivated, 7, 0, 0, 0},
        {window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 450), video::EventKind::Resized, 7, 0, 800, 450},
        {window(SDL_WINDOWEVENT_MINIMIZED), video::EventKind::Minimized, 7, 0, 0, 0},
        {key, video::EventKind::KeyUp, 7, 13, 0, 0},  // Enter as its virtual key
        {button, video::EventKind::MouseDown, -1, 3, 10, 20},
        {motion, video::EventKind::MouseMove, 7, 0, -5, 600},
        {wheel, video::EventKind::MouseWheel, 7, 0, 0, -2},
    };
    for (const Case& c : cases) {
        video::Event event;
        ASSERT_TRUE(video::TranslateSdlEvent(c.mSdl, LookUpAsSeven, event)) << static_cast<int>(c.mKind);
        EXPECT_EQ(event.mKind, c.mKind);
        EXPECT_EQ(event.mWindow, c.mWindow) << static_cast<int>(c.mKind);
        EXPECT_EQ(event.mCode, c.mCode) << static_cast<int>(c.mKind);
        EXPECT_EQ(event.mX, c.mX) << static_cast<int>(c.mKind);
        EXPECT_EQ(event.mY, c.mY) << static_cast<int>(c.mKind);
    }
    video::Event event;
    ASSERT_TRUE(video::TranslateSdlEvent(key, LookUpAsSeven, event));
    // The left shift key alone must set the general shift flag and no other modifier.
    EXPECT_EQ(event.mModifiers, video::kModShift);

    char path[] = "/home/user/\xE7\x94\xBB\xE5\x83\x8F.png";
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.windowID = 3;
    // SDL allocates this string in real drop events and the receiver has to free it. Here it is a
    // local array, so TranslateSdlEvent must copy the text and leave the freeing to its caller.
    drop.drop.file = path;
    ASSERT_TRUE(video::TranslateSdlEvent(drop, LookUpAsSeven, event));
    EXPECT_EQ(event.mKind, video::EventKind::DropFile);
    EXPECT_EQ(event.mText, path);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = 3;
    SDL_strlcpy(text.text.text, "\xE3\x81\x82", sizeof(text.text.text));
    // The same event object is used again, so the path from the drop must be replaced, not kept or
    // extended.
    ASSERT_TRUE(video::TranslateSdlEvent(text, LookUpAsSeven, event));
    EXPECT_EQ(event.mKind, video::EventKind::TextInput);
    EXPECT_EQ(event.mText, "\xE3\x81\x82");

    SDL_Event ignored{};
    ignored.type = SDL_JOYAXISMOTION;
    EXPECT_FALSE(video::TranslateSdlEvent(ignored, LookUpAsSeven, event));
    // The window id is known here, so the refusal comes from the kind of window event alone.
    EXPECT_FALSE(video::TranslateSdlEvent(window(SDL_WINDOWEVENT_TAKE_FOCUS), LookUpAsSeven, event));
}

}  // namespace

// The clipboard: Shift-JIS inside, UTF-8 on SDL's clipboard, and the process's own clipboard
// while SDL's video is not running.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/os/clipboard.h"
#include "temp_folder.h"

namespace {

// The last character ends in 0x5C, the ASCII backslash, so a conversion that works byte by byte
// would damage it.
const std::string kSjis = "\x83\x65\x83\x58\x83\x67 \x95\x5C";  // "テスト 表"
const std::string kUtf8 = "\xE3\x83\x86\xE3\x82\xB9\xE3\x83\x88 \xE8\xA1\xA8";

TEST(Clipboard, WithoutADesktopTheProcessKeepsTheText) {
    // The fallback applies only while SDL video is off, so a subsystem left running by another
    // test would invalidate this one.
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    os::ResetClipboardState();
    EXPECT_EQ(os::GetClipboardText(), std::nullopt);
    // False means the desktop was not reached; the text is still kept for the process.
    EXPECT_FALSE(os::SetClipboardText(kSjis));
    EXPECT_EQ(os::GetClipboardText(), kSjis);
    os::ResetClipboardState();
    EXPECT_EQ(os::GetClipboardText(), std::nullopt);
}

TEST(Clipboard, TheDesktopClipboardHoldsUtf8) {
    platform_test::ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "SDL video cannot start: " << SDL_GetError();
    EXPECT_TRUE(os::SetClipboardText(kSjis));
    char* held = SDL_GetClipboardText();
    EXPECT_EQ(std::string(held), kUtf8);
    // SDL allocates the returned text and the caller has to free it.
    SDL_free(held);
    ASSERT_EQ(SDL_SetClipboardText("a\xE8\xA1\xA8"), 0);
    EXPECT_EQ(os::GetClipboardText(), "a\x95\x5C");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

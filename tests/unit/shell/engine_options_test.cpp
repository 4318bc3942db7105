/*
 * Checks how a command line is split between the engine and the game. ParseEngineOptions fills the
 * typed fields, collects the game's arguments in mGameArgs and keeps the engine's own in
 * mEngineArgs; on a mistake it returns false with a message. Each case starts from fresh options,
 * so nothing carries over.
 */
#include "shell/engine_options.h"

#include <gtest/gtest.h>

namespace {

// The vector has no closing null entry as main's argv does, so the count alone marks the end.
bool Parse(std::vector<const char*> argv, EngineOptions& options, std::string& error) {
    return ParseEngineOptions(static_cast<int>(argv.size()), argv.data(), options, error);
}

TEST(EngineOptions, EngineOptionsAreTakenOutBeforeTheGameArguments) {
    EngineOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"kavori", "--game", "g", "/info", "--headless", "--frames=30", "x"}, o, error)) << error;
    EXPECT_EQ(o.mGameDir, "g");
    EXPECT_TRUE(o.mHeadless);
    EXPECT_EQ(o.mFrames, 30);
    // The program name stays at index 0, and the game's arguments keep their order although engine
    // options stood between them.
    EXPECT_EQ(o.mGameArgs, (std::vector<std::string>{"kavori", "/info", "x"}));
    // Both spellings are kept as typed: a separate value stays an entry of its own, and
    // --frames=30 stays one entry.
    EXPECT_EQ(o.mEngineArgs, (std::vector<std::string>{"--game", "g", "--headless", "--frames=30"}));
}

TEST(EngineOptions, DoubleDashEndsTheOptions) {
    EngineOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"kavori", "--virtual-clock", "--", "--headless"}, o, error));
    EXPECT_TRUE(o.mVirtualClock);
    EXPECT_FALSE(o.mHeadless);
    // The double dash itself is dropped; what follows it goes to the game even when it looks like
    // an engine option.
    EXPECT_EQ(o.mGameArgs, (std::vector<std::string>{"kavori", "--headless"}));
}

TEST(EngineOptions, MistakesAreNamed) {
    struct Case {
        std::vector<const char*> argv;
        const char* message;
    };
    // Screenshot frames count from 1, so @0 is refused just as a missing frame or a missing file
    // name is. The size 12x lacks its height.
    const Case cases[] = {
        {{"kavori", "--frames", "abc"}, "--frames needs a count"},
        {{"kavori", "--game"}, "--game needs a value"},
        {{"kavori", "--frame-log"}, "--frame-log needs a value"},
        {{"kavori", "--bogus"}, "unknown option --bogus"},
        {{"kavori", "--desktop", "12x"}, "--desktop needs a size"},
        {{"kavori", "--screenshot", "shot.png"}, "--screenshot needs FILE@FRAME"},
        {{"kavori", "--screenshot", "shot.png@0"}, "--screenshot needs FILE@FRAME"},
        {{"kavori", "--screenshot", "@5"}, "--screenshot needs FILE@FRAME"},
    };
    for (const auto& c : cases) {
        EngineOptions o;
        std::string error;
        EXPECT_FALSE(Parse(c.argv, o, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(EngineOptions, ScreenshotsMayBeMany) {
    EngineOptions o;
    std::string error;
    // A repeated option adds an entry instead of replacing the earlier one, in either spelling.
    ASSERT_TRUE(Parse({"kavori", "--screenshot", "/tmp/a@b.png@2", "--screenshot=/tmp/c.png@40"}, o, error)) << error;
    ASSERT_EQ(o.mScreenshots.size(), 2u);
    EXPECT_EQ(o.mScreenshots[0].mFile, "/tmp/a@b.png") << "the frame follows the last @";
    EXPECT_EQ(o.mScreenshots[0].mFrame, 2u);
    EXPECT_EQ(o.mScreenshots[1].mFile, "/tmp/c.png");
    EXPECT_EQ(o.mScreenshots[1].mFrame, 40u);
}

// The engine changes into the game folder, so a relative log name is made absolute from the
// start folder; a restart gives the option again.
TEST(EngineOptions, FrameLogKeepsItsPlace) {
    EngineOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"kavori", "--frame-log", "frames.txt", "/info"}, o, error)) << error;
    ASSERT_FALSE(o.mFrameLogFile.empty());
    EXPECT_EQ(o.mFrameLogFile.front(), '/');
    EXPECT_TRUE(o.mFrameLogFile.ends_with("/frames.txt")) << o.mFrameLogFile;
    EXPECT_EQ(o.mGameArgs, (std::vector<std::string>{"kavori", "/info"}));
    // The kept argument is still the relative name as typed; only mFrameLogFile holds the absolute
    // one.
    EXPECT_EQ(o.mEngineArgs, (std::vector<std::string>{"--frame-log", "frames.txt"}));
}

TEST(EngineOptions, DesktopSize) {
    EngineOptions o;
    std::string error;
    ASSERT_TRUE(Parse({"kavori", "--desktop", "1280x720"}, o, error));
    EXPECT_EQ(o.mDesktopWidth, 1280);
    EXPECT_EQ(o.mDesktopHeight, 720);
}

}  // namespace

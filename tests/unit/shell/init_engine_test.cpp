/*
 * Starts the engine with one switch at a time and checks that InitEngine returns nonzero, then
 * looks at what the start left behind: reported errors, text on stderr and settings files. Every
 * test gets a temporary folder that is both the program folder and the working folder, so written
 * files can be inspected and vanish afterwards. Nobody answers the headless windows, so the
 * answers have to be queued before InitEngine is called.
 */
#include "shell/init_engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "config/settings_file.h"
#include "config/state.h"
#include "config/user_settings.h"
#include "core/error_report.h"
#include "core/state.h"
#include "platform/ui/message_box.h"
#include "platform/video/video.h"
#include "shell/engine_options.h"
#include "window/main_window.h"

namespace {

class InitEngineTest : public testing::Test {
protected:
    void SetUp() override {
        ResetShellState();
        ResetErrorReportState();
        ui::SetHeadless(true);
        video::DriverOptions driver;
        driver.mHeadless = true;
        ASSERT_TRUE(video::Init(driver));
        // mkdtemp writes the name it picks over the six X's, so the pattern has to be a writable
        // array and not a string literal.
        char pattern[] = "/tmp/kavori-init-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
        g_ExeDirNative = mFolder;
        mPrevious = std::filesystem::current_path();
        std::filesystem::current_path(mFolder);
    }
    void TearDown() override {
        // The working folder is restored before the deletion, so the process never stands in a
        // removed folder when the next test starts.
        std::filesystem::current_path(mPrevious);
        std::filesystem::remove_all(mFolder);
        video::Shutdown();
    }

    EngineOptions WithArgument(const char* argument) {
        EngineOptions options;
        options.mGameArgs = {"kavori", argument};
        return options;
    }

    std::string mFolder;
    std::filesystem::path mPrevious;
};

TEST_F(InitEngineTest, InfoShowsTheNoticeAndStopsWithoutAWindow) {
    testing::internal::CaptureStderr();
    EXPECT_NE(InitEngine(WithArgument("/INFO")), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LastStartStop(), StartStop::Normal);
    EXPECT_FALSE(MainWindowExists());
    ASSERT_EQ(ReportedErrors().size(), 1u);
    EXPECT_EQ(ReportedErrors()[0].mNumber, 100000);
    EXPECT_NE(err.find("License Information"), std::string::npos) << err;
    EXPECT_NE(err.find("zlib"), std::string::npos) << err;
}

// Without a settings program of the game's own, /kscfg opens the engine's settings window;
// what it is answered with is written into the files the next start reads.
TEST_F(InitEngineTest, KscfgWithoutTheSettingsProgramOpensTheSettingsWindow) {
    // A field is set by the key the window prints in parentheses, here "fit"; the button that
    // closes the window comes last.
    ui::QueueAnswer("fit=stretch");
    ui::QueueAnswer("save-folder=2");
    ui::QueueAnswer("OK");
    testing::internal::CaptureStderr();
    EXPECT_NE(InitEngine(WithArgument("/kscfg")), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LastStartStop(), StartStop::Normal);
    EXPECT_FALSE(MainWindowExists());
    EXPECT_NE(err.find("[settings window] caption: エンジン設定"), std::string::npos) << err;
    EXPECT_NE(err.find("フルスクリーンの表示 (fit): 画面内に収める [inside | fill | stretch | unscaled]"), std::string::npos)
        << err;
    EXPECT_NE(err.find("answer: OK\nフルスクリーンの表示: 引き伸ばす\n"), std::string::npos) << err;
    settings::Words user{}, saveFolder{};
    ASSERT_TRUE(ReadSettingsFile(mFolder + "/kscfg.dat", user));
    ASSERT_TRUE(ReadSettingsFile(mFolder + "/kssfs.dat", saveFolder));
    // "stretch" is the third choice listed, stored as 2 counting from 0; ReadUserSettings turns
    // that same 2 into fit mode 3 below.
    EXPECT_EQ(user[7], 2);
    EXPECT_EQ(user[4], 1);  // the other fields at their defaults, so four drawing threads stay
    EXPECT_EQ(saveFolder[21], 2);
    // With the shell state reset in between, the fit mode has to come from the written file and
    // not from the window's run.
    ResetShellState();
    ReadUserSettings();
    EXPECT_EQ(g_FitMode, 3);
}

// キャンセル writes nothing.
TEST_F(InitEngineTest, KscfgCancelledWritesNothing) {
    // A field is changed before the cancel, so the test also covers an edit that has to be
    // dropped.
    ui::QueueAnswer("fit=stretch");
    ui::QueueAnswer("キャンセル");
    testing::internal::CaptureStderr();
    EXPECT_NE(InitEngine(WithArgument("/kscfg")), 0);
    // Called only to end the capture; the text is not needed.
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(std::filesystem::exists(mFolder + "/kscfg.dat"));
    EXPECT_FALSE(std::filesystem::exists(mFolder + "/kssfs.dat"));
}

}  // namespace

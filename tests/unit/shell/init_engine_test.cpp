#include "shell/init_engine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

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
        char pattern[] = "/tmp/kavori-init-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        mFolder = pattern;
        g_ExeDirNative = mFolder;
        mPrevious = std::filesystem::current_path();
        std::filesystem::current_path(mFolder);
    }
    void TearDown() override {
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

TEST_F(InitEngineTest, KscfgWithoutTheSettingsProgramSaysItIsMissing) {
    testing::internal::CaptureStderr();
    EXPECT_NE(InitEngine(WithArgument("/kscfg")), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(LastStartStop(), StartStop::Normal);
    EXPECT_FALSE(MainWindowExists());
    EXPECT_NE(err.find("エンジン設定"), std::string::npos) << err;
}

}  // namespace

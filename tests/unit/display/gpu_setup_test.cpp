// The GPU path at start-up: the drawing methods' flags, and a set-up that fails (no context
// under KAVORI_GPU=off) tells the player once and leaves CPU drawing with smooth scaling.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/state.h"

#include "display/gpu_setup.h"
#include "display/state.h"
#include "platform/ui/message_box.h"
#include "platform/ui/state.h"
#include "script/system_variables.h"

namespace {

class GpuSetupTest : public testing::Test {
protected:
    void SetUp() override {
        // This makes the set-up fail in the same way on a machine that has a working GPU.
        setenv("KAVORI_GPU", "off", 1);
        g_ShaderMode = g_GpuDrawing = false;
        ResetDisplayState();
        ResetSystemVariableReaders();
        ui::ResetUiState();
        // Headless mode is set after the reset, and it sends the message box to standard error,
        // where SetUpAndCapture can read it.
        ui::SetHeadless(true);
    }
    void TearDown() override {
        unsetenv("KAVORI_GPU");
        g_ShaderMode = g_GpuDrawing = false;
        g_GpuFilter = 0;
        ResetDisplayState();
        ResetSystemVariableReaders();
        ui::ResetUiState();
    }
    // What the set-up printed to standard error (a headless box prints there).
    static std::string SetUpAndCapture() {
        testing::internal::CaptureStderr();
        SetUpGpuDrawing();
        return testing::internal::GetCapturedStderr();
    }
};

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    // The search resumes one character after each match, so overlapping matches count too.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST_F(GpuSetupTest, DrawingMethodsChooseTheirPath) {
    struct Case {
        int32_t mMethod;
        bool mGpu, mSmooth;
        uint8_t mFilter;
    } cases[] = {{0, true, true, 3}, {1, true, true, 2}, {2, false, true, 1}, {3, false, false, 0}};
    for (const Case& c : cases) {
        ResetDisplayState();
        g_GpuDrawing = false;
        // The flag starts at the opposite of the expected value, so a method that leaves it alone
        // fails the check.
        g_SmoothScaling = !c.mSmooth;
        ApplyDrawingMethod(c.mMethod);
        EXPECT_EQ(g_GpuDrawing, c.mGpu) << c.mMethod;
        EXPECT_EQ(g_SmoothScaling, c.mSmooth) << c.mMethod;
        EXPECT_EQ(g_GpuFilter, c.mFilter) << c.mMethod;
    }
    // No method in the settings leaves the defaults.
    ResetDisplayState();
    g_GpuDrawing = false;
    // A negative number stands for no choice. The reset defaults then hold: CPU drawing with
    // smooth scaling.
    ApplyDrawingMethod(-1);
    EXPECT_FALSE(g_GpuDrawing);
    EXPECT_TRUE(g_SmoothScaling);
}

TEST_F(GpuSetupTest, GpuDrawingFallsBackToTheCpuAndSaysSoOnce) {
    // The variables are bound first, because the reads of 113 and 3 below depend on it.
    BindGpuSystemVariables();
    ApplyDrawingMethod(3);
    EXPECT_EQ(SetUpAndCapture(), "") << "the CPU methods set nothing up";

    ApplyDrawingMethod(0);
    g_ShaderMode = true;
    // Variable 113 reads 1 while the GPU path is on and 0 after the set-up has failed, so scripts
    // see the fallback.
    EXPECT_EQ(ReadIntSystemVariable(113, 0), 1);
    const std::string shown = SetUpAndCapture();
    EXPECT_EQ(Count(shown, "GPU描画が出来ませんでした。CPU描画に移行します。"), 1u) << shown;
    EXPECT_FALSE(g_GpuDrawing);
    EXPECT_FALSE(g_ShaderMode);
    EXPECT_TRUE(g_SmoothScaling);
    // Method 0 had set the filter to 3; the failed set-up has to clear it along with both flags.
    EXPECT_EQ(g_GpuFilter, 0);
    EXPECT_EQ(ReadIntSystemVariable(113, 0), 0);
    EXPECT_EQ(ReadIntSystemVariable(3, 0), 9) << "the DirectX version games ask for";
    // The first failure cleared g_GpuDrawing, so this call finds the CPU path chosen and has
    // nothing to set up or report.
    EXPECT_EQ(SetUpAndCapture(), "") << "once off, the path stays off";
}

}  // namespace

/*
 * Builds the headless desktop that the display tests draw on and reads back what reached the main
 * window. SetUp clears the global state and opens the video layer, then a test calls Start to make
 * the window, the screen buffer and the layer tree. Main, Screen and Shown rely on that order.
 */
#include "display_fixture.h"

#include <cstring>

#include "config/state.h"
#include "core/error_report.h"
#include "core/state.h"
#include "core/worker_pool.h"
#include "display/scaling.h"
#include "display/state.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_startup.h"
#include "graphics/state.h"
#include "platform/video/state.h"
#include "script/object_roots.h"
#include "script/object_tree.h"
#include "script/state.h"
#include "window/display_fit.h"
#include "window/state.h"

std::vector<uint8_t> NoiseBytes(size_t count, uint32_t seed) {
    std::vector<uint8_t> bytes(count);
    // The multiplication wraps at 32 bits. Adding 1 makes seed 0 start at 1, because an xorshift
    // state of zero would stay zero and give no noise.
    uint32_t state = seed * 2654435761u + 1;
    for (uint8_t& b : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = static_cast<uint8_t>(state >> 7);
    }
    return bytes;
}

void FillWithNoise(Layer& layer, uint32_t seed) {
    std::vector<uint8_t> noise = NoiseBytes(layer.mImage.ImageBytes(), seed);
    std::memcpy(layer.mImage.mPixels.Bytes(), noise.data(), noise.size());
}

void DisplayFixture::SetUp() {
    ResetShellState();
    ResetConfigState();
    ResetScriptState();
    ResetWindowState();
    ResetDisplayState();
    ResetGraphicsState();
    ResetErrorReportState();
    video::ResetVideoState();
    RegisterScalingJobs();
    ASSERT_TRUE(video::Init({true, 1920, 1080}));
}

void DisplayFixture::TearDown() {
    // The workers stop first, so none of them is running while the state is reset.
    StopWorkerPool();
    ResetScriptState();
    ResetWindowState();
    ResetDisplayState();
    ResetGraphicsState();
    video::ResetVideoState();
}

void DisplayFixture::Start(int32_t gameWidth, int32_t gameHeight, int32_t displayWidth, int32_t displayHeight) {
    WindowRecord& main = g_WindowRecords[0];
    main.mWidth = g_GameWidth = gameWidth;
    main.mHeight = g_GameHeight = gameHeight;
    video::WindowDesc desc;
    desc.mWidth = displayWidth;
    desc.mHeight = displayHeight;
    main.mHwnd = video::CreateWindow(desc);
    main.mVisible = 1;
    g_ClientWidth = g_DisplayWidth = displayWidth;
    g_ClientHeight = g_DisplayHeight = displayHeight;
    // A failed ASSERT leaves only this function, not the test that called it, which goes on with a
    // half-built window.
    ASSERT_TRUE(ResizeScreenBuffer(displayWidth, displayHeight));
    StartLayerTree();
    CreateObjectRoots();
    // The screen layer can be looked up only after the layer tree has been started.
    main.mScreenLayer = FindChild(g_LayerRoot, "W0");
    ASSERT_NE(LayerOf(main.mScreenLayer), nullptr);
}

WindowRecord& DisplayFixture::Main() { return g_WindowRecords[0]; }

Layer& DisplayFixture::Screen() { return *LayerOf(g_WindowRecords[0].mScreenLayer); }

std::vector<uint8_t> DisplayFixture::Shown(int& width, int& height) {
    std::string pixels;
    // A window that has not presented anything gives an empty vector, which no comparison with a
    // real picture can match.
    if (!video::LastPresented(g_WindowRecords[0].mHwnd, pixels, width, height)) return {};
    return std::vector<uint8_t>(pixels.begin(), pixels.end());
}

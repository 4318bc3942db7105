/*
 * Builds BMP images in memory and runs small script games against the layer tree, so tests can
 * read back layer records and pixels. Game loads a body, lets the caller prepare, steps frames and
 * returns the reported numbers. Frames stops short of composition; ComposeScreen does that on
 * demand, and PixelOf then reads the result. The subsystems share global state, which is reset
 * before and after a test.
 */
#include "layer_fixture.h"

#include <cstring>

#include "common/byte_reader.h"
#include "core/state.h"
#include "core/worker_pool.h"
#include "display/state.h"
#include "graphics/graphics_startup.h"
#include "graphics/layer_frame.h"
#include "graphics/layers/layer_compose.h"
#include "graphics/layers/layer_marks.h"
#include "graphics/layers/layer_startup.h"
#include "graphics/state.h"
#include "platform/os/clock.h"
#include "resource/memory_files.h"
#include "script/object_tree.h"
#include "script/script_pass.h"
#include "script/state.h"
#include "shell/subsystem_links.h"
#include "text/state.h"
#include "window/state.h"

namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Low half first, so 0x12345678 is stored as 78 56 34 12.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

std::vector<uint8_t> BmpFile(int32_t width, int32_t height, const PixelSource& pixel, bool withAlpha) {
    const uint32_t bytesPerPixel = withAlpha ? 4 : 3;
    // Rows are padded to a multiple of 4 bytes: width 2 at 24 bits gives (6 + 3) & ~3 = 8.
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * bytesPerPixel + 3) & ~3u;
    const uint32_t imageBytes = rowBytes * static_cast<uint32_t>(height);
    std::vector<uint8_t> file{'B', 'M'};
    Put32(file, 54 + imageBytes);
    Put32(file, 0);
    Put32(file, 54);
    Put32(file, 40);
    Put32(file, static_cast<uint32_t>(width));
    Put32(file, static_cast<uint32_t>(height));
    Put16(file, 1);
    Put16(file, static_cast<uint16_t>(bytesPerPixel * 8));
    Put32(file, 0);
    Put32(file, imageBytes);
    for (int i = 0; i < 4; ++i) Put32(file, 0);
    // Rows bottom-up.
    for (int32_t y = height - 1; y >= 0; --y) {
        const size_t rowStart = file.size();
        for (int32_t x = 0; x < width; ++x) {
            uint32_t p = pixel(x, y);
            // Low byte first gives B, G, R; at 3 bytes per pixel the alpha byte is dropped.
            for (uint32_t k = 0; k < bytesPerPixel; ++k) file.push_back(static_cast<uint8_t>(p >> (8 * k)));
        }
        file.resize(rowStart + rowBytes, 0);
    }
    return file;
}

void LayerFixture::StartSubsystems() {
    ResetWindowState();
    ResetDisplayState();
    ResetTextState();
    // The plain tier is the reference every composed byte is checked against.
    static const bool built = [] {
        // Runs once per process, so later tests reuse the tables; TearDown leaves graphics state
        // alone for that reason.
        ResetGraphicsState();
        BuildBlendTables();
        return true;
    }();
    (void)built;
    StartLayerTree();
    LinkSubsystems();
}

void LayerFixture::TearDown() {
    StopWorkerPool();
    GameFixture::TearDown();
    ResetWindowState();
    ResetDisplayState();
    ResetTextState();
}

void LayerFixture::AddImage(const std::string& name, int32_t width, int32_t height, const PixelSource& pixel,
                            bool withAlpha) {
    AppendMemoryFile(0, name, 1, BmpFile(width, height, pixel, withAlpha));
}

void LayerFixture::Frames(int frames) {
    testing::internal::CaptureStderr();
    // A quit raised by the scripts skips that frame's layer update, though the clock still
    // advances by 16.
    for (int done = 0; done < frames && !g_QuitRequested; ++done) {
        ++g_FrameCallCount;
        RunScriptPasses();
        if (!g_QuitRequested) ApplyPendingLayerState();
        os::AdvanceVirtualClock(16);
    }
    mOutput = testing::internal::GetCapturedStderr();
}

std::vector<int32_t> LayerFixture::Game(const std::string& body, const std::function<void()>& prepare,
                                        const std::string& declarations) {
    // A body that fails to load yields the single value -1, and neither prepare nor any frame
    // runs.
    if (!LoadBody(declarations, body + "\nEND_PROGRAM")) return {-1};
    if (prepare) prepare();
    Frames();
    return Reports();
}

ObjectNode* LayerFixture::NodeAt(const std::string& path, bool group) {
    ObjectNode* parent = FindParent(path, g_LayerRoot);
    if (parent == nullptr) return nullptr;
    return FindNode(parent, LastComponent(path), group ? kFindFolder : kFindObject);
}

Layer* LayerFixture::LayerAt(const std::string& path, bool group) { return LayerOf(NodeAt(path, group)); }

Layer& LayerFixture::ComposeScreen() {
    ObjectNode* screen = NodeAt("W0", true);
    ApplyPendingState(g_LayerRoot);
    // A failed expectation is recorded but does not stop the test, so the layer is still returned.
    EXPECT_EQ(ComposeLayer(screen, false), 0);
    return *LayerOf(screen);
}

uint32_t LayerFixture::PixelOf(const Layer& layer, int32_t x, int32_t y) {
    uint32_t p = 0;
    // Pixels are 4 bytes, row by row: in a layer 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 =
    // 92. Coordinates must lie inside the layer, as nothing checks them here.
    std::memcpy(&p, layer.mImage.mPixels.Bytes() + (static_cast<size_t>(y) * static_cast<size_t>(layer.Width()) + static_cast<size_t>(x)) * 4, 4);
    return p;
}

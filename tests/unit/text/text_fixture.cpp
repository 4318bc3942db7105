/*
 * Stands in for the engine's layers in the text tests. SetUp registers three callbacks that look a
 * node up in the running test's mLayers, so drawing lands in plain pixel buffers the test can read
 * back. Tests must add a layer before text is drawn to it, since an unknown node has no target.
 */
#include "text_fixture.h"

#include "common/cp932.h"
#include "core/error_report.h"
#include "script/object_tree.h"
#include "text/coverage_tables.h"
#include "text/font_list.h"
#include "text/state.h"
#include "text/text_startup.h"

namespace {

// The callbacks are plain functions without a user pointer, so they reach the fixture through
// this. It is set from SetUp to TearDown.
TextTest* g_ActiveTest = nullptr;

bool FakeTarget(ObjectNode* node, GlyphTarget& target) {
    auto found = g_ActiveTest->mLayers.find(node);
    if (found == g_ActiveTest->mLayers.end()) return false;
    target = TargetOf(found->second);
    return true;
}

void FakeDrawn(ObjectNode* node, int32_t, int32_t, int32_t, int32_t) {
    auto found = g_ActiveTest->mLayers.find(node);
    if (found != g_ActiveTest->mLayers.end()) ++found->second.mDrawnCount;
}

void FakeMark(ObjectNode* node, bool marked) {
    auto found = g_ActiveTest->mLayers.find(node);
    if (found != g_ActiveTest->mLayers.end()) found->second.mMessageMark = marked;
}

}  // namespace

uint32_t FakeLayer::Pixel(int32_t x, int32_t y) const {
    const uint8_t* p = At(x, y);
    return static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
}

int32_t FakeLayer::CountOpaque() const {
    int32_t n = 0;
    // Alpha is the fourth byte of a pixel, hence the start at 3.
    for (size_t i = 3; i < mPixels.size(); i += 4) n += mPixels[i] != 0;
    return n;
}

void TextTest::SetUp() {
    g_ActiveTest = this;
    ResetTextState();
    ResetErrorReportState();
    BuildCoverageTables();
    SetTextLayerAccess({&FakeTarget, &FakeDrawn, &FakeMark});
}

void TextTest::TearDown() {
    ReleaseFonts();
    ResetTextState();
    ResetErrorReportState();
    g_ActiveTest = nullptr;
}

ObjectNode* TextTest::AddLayer(int32_t width, int32_t height) {
    // The node is on the heap, so its address, the key in mLayers, stays valid when mNodes grows.
    mNodes.push_back(std::make_unique<ObjectNode>());
    ObjectNode* node = mNodes.back().get();
    FakeLayer& layer = mLayers[node];
    layer.mWidth = width;
    layer.mHeight = height;
    layer.mPixels.assign(static_cast<size_t>(width) * height * 4, 0);
    return node;
}

void TextTest::UseInstalledFonts() { BuildFontList(); }

int32_t TextTest::FaceIndex(const std::string& utf8Name) const {
    std::string face = Utf8ToCp932(utf8Name);
    for (size_t i = 0; i < g_FontList.size(); ++i)
        if (g_FontList[i].mFace == face) return static_cast<int32_t>(i);
    return -1;
}

FontSlot SlotWithInk(int32_t side, const std::vector<std::pair<int32_t, int32_t>>& ink) {
    FontSlot slot;
    slot.mSide = side;
    slot.mBuilt = true;
    slot.mBits.assign(static_cast<size_t>(side) * side / 8, 0xFF);
    // A cleared bit is ink, and the leftmost pixel is the high bit. With side 16, (9, 2) is byte 2
    // * 2 + 1 = 5, mask 0x40. The side must be a multiple of 8.
    for (auto [x, y] : ink) slot.mBits[static_cast<size_t>(y) * (side / 8) + x / 8] &= static_cast<uint8_t>(~(0x80 >> (x % 8)));
    return slot;
}

FontSlot SlotAllInk(int32_t side) {
    FontSlot slot = SlotWithInk(side, {});
    std::fill(slot.mBits.begin(), slot.mBits.end(), 0);
    return slot;
}

GlyphTarget TargetOf(FakeLayer& layer) { return {layer.mPixels.data(), layer.mWidth, layer.mHeight}; }

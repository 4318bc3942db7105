#pragma once
// Shared set-up of the text tests: a clean text state with the coverage tables, layers that
// are plain pixel buffers behind the text's layer access, and glyph bitmaps drawn by hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "script/object_tree.h"
#include "text/font_slot.h"
#include "text/text_layer_access.h"

struct FakeLayer {
    int32_t mWidth = 0, mHeight = 0;
    std::vector<uint8_t> mPixels;
    int32_t mDrawnCount = 0;  // areas reported drawn
    bool mMessageMark = false;

    const uint8_t* At(int32_t x, int32_t y) const { return &mPixels[(static_cast<size_t>(y) * mWidth + x) * 4]; }
    uint32_t Pixel(int32_t x, int32_t y) const;  // 0xAARRGGBB
    int32_t CountOpaque() const;                 // pixels with alpha above 0
};

class TextTest : public testing::Test {
public:
    std::map<ObjectNode*, FakeLayer> mLayers;

protected:
    void SetUp() override;
    void TearDown() override;

    // A layer of the given size, all pixels 0, behind a node of its own.
    ObjectNode* AddLayer(int32_t width, int32_t height);
    FakeLayer& Layer(ObjectNode* node) { return mLayers.at(node); }

    // Builds the font list from the installed fonts; the index of a face by its UTF-8 name.
    void UseInstalledFonts();
    int32_t FaceIndex(const std::string& utf8Name) const;

    std::vector<std::unique_ptr<ObjectNode>> mNodes;
};

// A slot whose bitmap (side x side) holds glyph pixels exactly at `ink` (x, y pairs).
FontSlot SlotWithInk(int32_t side, const std::vector<std::pair<int32_t, int32_t>>& ink);
// A slot whose bitmap is glyph everywhere.
FontSlot SlotAllInk(int32_t side);

GlyphTarget TargetOf(FakeLayer& layer);

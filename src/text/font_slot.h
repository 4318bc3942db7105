#pragma once
// The font list entries the scripts number from 1, and the eight font slots with their text
// style and glyph bitmap.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/font/font_catalog.h"

struct FontListEntry {
    std::string mFace;       // Shift-JIS
    uint8_t mProportional;   // 1 variable or default pitch, 0 fixed, 255 otherwise
    uint8_t mNonJapanese;    // 0 when listed for the Japanese script
    font::FontFamily mFamily;
};

inline constexpr int kFontSlotCount = 8;

struct FontSlot {
    int32_t mFace = 0;  // index into g_FontList
    int32_t mSize = 20;
    int32_t mCellHeight = 20;
    int32_t mColor = 0xFFFFFF;
    int32_t mColor2 = 0xFFFFFF;
    uint8_t mGradient = 1;
    uint8_t mRotation = 0;
    uint8_t mOverwrite = 0;
    uint8_t mBold = 0;
    uint8_t mSmoothing = 1;

    // The glyph bitmap that stands in for the GDI font, DIB section and memory DC, with what
    // it was last built with (nothing until the first character).
    std::vector<uint8_t> mBits;
    int32_t mSide = 0;
    bool mBuilt = false;
    int32_t mBuiltFace = 0, mBuiltSize = 0, mBuiltCellHeight = 0, mBuiltFontHeight = 0;
    uint8_t mBuiltBold = 0;
    std::array<uint8_t, 2> mLastChar{};
    int32_t mLastAdvanceX = 0, mLastAdvanceY = 0;
    int32_t mLastFontAdvance = 0;  // the font's own advance, in bitmap pixels (for the dialogs)
};

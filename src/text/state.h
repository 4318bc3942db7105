#pragma once
// The text subsystem's process-wide state: the font list and slots, the coverage tables, the
// message and its timing, the message step's key slots, the layer access and the text hook.
// Defined together in state.cpp; ResetTextState() gives a test a clean start.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "text/font_slot.h"
#include "text/message_text.h"
#include "text/text_hook.h"
#include "text/text_layer_access.h"

// The coverage tables and the font list are built once, at start-up or when a dialog first
// needs its glyphs, whichever comes first.
extern bool g_FontsSetUp;
extern std::vector<FontListEntry> g_FontList;
extern std::array<FontSlot, kFontSlotCount> g_FontSlots;
extern int32_t g_CurrentFontSlot;
// The dialogs' own slot, so that drawing a dialog leaves the script's slots alone.
extern FontSlot g_DialogFontSlot;

// Rasterised glyph bitmaps by face, size, smoothing, bold and character, so that a character
// drawn again skips FreeType; at most kGlyphCacheBytes of bitmaps, emptied when full.
inline constexpr size_t kGlyphCacheBytes = 16u << 20;
struct CachedGlyph {
    std::vector<uint8_t> mBits;
    int32_t mFontAdvance = 0;
};
extern std::unordered_map<uint64_t, CachedGlyph> g_GlyphCache;
extern size_t g_GlyphCacheSize;

// [b]: zero bits of b's low nibble + 256 x zero bits of its high nibble.
extern std::array<uint16_t, 256> g_CoverageTable;
// [n]: min(18 n, 255), the opacity of a pixel n of whose 16 samples are glyph.
extern std::array<uint8_t, 32> g_CoverageAlpha;

extern MessageText g_MessageText;
extern bool g_ShowAtOnce;           // the rest of the message up to the next click wait at once
extern uint32_t g_CharacterTiming;  // clock value the next character's delay counts from

// Input slots of the message step; 1023 is never pressed.
inline constexpr int32_t kNoKeySlot = 1023;
extern std::array<int32_t, 4> g_ContinueKeys;
extern std::array<int32_t, 4> g_SkipKeys;

extern TextLayerAccess g_TextLayerAccess;

extern TextHookMode g_TextHookMode;
extern bool g_TextHookWarned;  // the missing clipboard has been reported once
extern bool g_TextHookSent;    // the message in the queue has gone to the hook

// Empties the font list and slots (the glyph bitmaps go), puts the message, the keys and the
// hook back to their start values and removes the layer access.
void ResetTextState();

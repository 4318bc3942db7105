/*
 * Holds the globals that the text code shares, each with its start value. ResetTextState assigns
 * the start values a second time, so a change to a definition here has to be repeated there. The
 * two coverage tables are left as they are: clearing g_FontsSetUp makes the next SetUpFonts build
 * them again.
 */
#include "text/state.h"

#include "text/text_layer_access.h"

bool g_FontsSetUp = false;
std::vector<FontListEntry> g_FontList;
std::array<FontSlot, kFontSlotCount> g_FontSlots;
int32_t g_CurrentFontSlot = 0;
FontSlot g_DialogFontSlot;

std::unordered_map<uint64_t, CachedGlyph> g_GlyphCache;
size_t g_GlyphCacheSize = 0;

std::array<uint16_t, 256> g_CoverageTable{};
std::array<uint8_t, 32> g_CoverageAlpha{};

MessageText g_MessageText;
bool g_ShowAtOnce = false;
uint32_t g_CharacterTiming = 0;

std::array<int32_t, 4> g_ContinueKeys = {1, 13, kNoKeySlot, kNoKeySlot};
std::array<int32_t, 4> g_SkipKeys = {17, kNoKeySlot, kNoKeySlot, kNoKeySlot};

TextLayerAccess g_TextLayerAccess = NoTextLayers();

TextHookMode g_TextHookMode = TextHookMode::Off;
bool g_TextHookWarned = false;
bool g_TextHookSent = false;

void ResetTextState() {
    g_FontsSetUp = false;
    g_FontList.clear();
    g_FontSlots = {};
    g_CurrentFontSlot = 0;
    g_DialogFontSlot = FontSlot{};
    g_GlyphCache.clear();
    // Goes to zero together with the map, because it counts the bitmap bytes held there.
    g_GlyphCacheSize = 0;
    g_MessageText = MessageText{};
    g_ShowAtOnce = false;
    g_CharacterTiming = 0;
    g_ContinueKeys = {1, 13, kNoKeySlot, kNoKeySlot};
    g_SkipKeys = {17, kNoKeySlot, kNoKeySlot, kNoKeySlot};
    g_TextLayerAccess = NoTextLayers();
    g_TextHookMode = TextHookMode::Off;
    g_TextHookWarned = false;
    g_TextHookSent = false;
}

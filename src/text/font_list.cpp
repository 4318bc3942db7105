/*
 * Builds the font list and points the font slots at its entries. A rebuild empties the list and
 * the glyph cache, adds the installed families, then the missing Japanese faces, and resets the
 * slots last, because a slot's face is an index into the list and would otherwise refer to the old
 * entries.
 */
#include "text/font_list.h"

#include "common/cp932.h"
#include "platform/font/preferred_faces.h"
#include "text/state.h"

namespace {

// The faces the slots prefer, in order.
constexpr const char* kPreferredFaces[] = {"ＭＳ ゴシック", "標準ゴシック", "ＭＳ Ｐゴシック", "ＭＳ 明朝", "標準明朝"};

bool Listed(std::string_view face) {
    for (const FontListEntry& entry : g_FontList)
        if (entry.mFace == face) return true;
    return false;
}

int32_t DefaultFace() {
    // The preferences form the outer loop, so an earlier name wins wherever it stands in the list.
    for (const char* preferred : kPreferredFaces) {
        std::string face = Utf8ToCp932(preferred);
        for (size_t i = 0; i < g_FontList.size(); ++i)
            if (g_FontList[i].mFace == face) return static_cast<int32_t>(i);
    }
    return 0;
}

}  // namespace

void BuildFontList() { BuildFontListFrom(font::ListFontFamilies()); }

void BuildFontListFrom(const std::vector<font::FontFamily>& families) {
    g_FontList.clear();
    g_GlyphCache.clear();
    g_GlyphCacheSize = 0;
    for (const font::FontFamily& family : families) {
        std::string face = Utf8ToCp932(family.mName);
        // A family covering two scripts takes two numbers; a search by name finds the first.
        for (uint8_t nonJapanese : family.mScripts) g_FontList.push_back({face, family.mPitch, nonJapanese, family});
    }
    for (const font::WindowsFace& windowsFace : font::WindowsJapaneseFaces()) {
        std::string face = Utf8ToCp932(windowsFace.mName);
        if (Listed(face)) continue;
        std::optional<size_t> standIn = font::ResolveJapaneseFace(windowsFace.mKind, families);
        if (standIn) g_FontList.push_back({face, families[*standIn].mPitch, 0, families[*standIn]});
    }
    int32_t face = DefaultFace();
    for (FontSlot& slot : g_FontSlots) {
        slot = FontSlot{};
        slot.mFace = face;
    }
    g_CurrentFontSlot = 0;
}

void SelectFontSlot(int32_t n) {
    if (n >= 0 && n < kFontSlotCount) g_CurrentFontSlot = n;
}

bool SelectFontByNumber(int64_t n) {
    // Number 1 selects entry 0, and an empty list refuses every number.
    if (n < 1 || n > static_cast<int64_t>(g_FontList.size())) return false;
    g_FontSlots[static_cast<size_t>(g_CurrentFontSlot)].mFace = static_cast<int32_t>(n - 1);
    return true;
}

bool SelectFontByName(std::string_view face) {
    for (size_t i = 0; i < g_FontList.size(); ++i) {
        if (g_FontList[i].mFace != face) continue;
        g_FontSlots[static_cast<size_t>(g_CurrentFontSlot)].mFace = static_cast<int32_t>(i);
        return true;
    }
    return false;
}

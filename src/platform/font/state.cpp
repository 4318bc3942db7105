#include "platform/font/state.h"

namespace font {

FcConfig* g_FontConfig = nullptr;
FT_Library g_FreeType = nullptr;
std::map<std::string, FT_Face> g_OpenFaces;

FcConfig* LoadedFontConfig() {
    if (g_FontConfig == nullptr) g_FontConfig = FcInitLoadConfigAndFonts();
    return g_FontConfig;
}

void ResetFontState() {
    for (auto& [key, face] : g_OpenFaces) FT_Done_Face(face);
    g_OpenFaces.clear();
    if (g_FreeType != nullptr) FT_Done_FreeType(g_FreeType);
    g_FreeType = nullptr;
    if (g_FontConfig != nullptr) {
        FcConfigDestroy(g_FontConfig);
        // Also frees fontconfig's own caches, which would otherwise outlive the process's
        // last use of fonts.
        FcFini();
    }
    g_FontConfig = nullptr;
}

}  // namespace font

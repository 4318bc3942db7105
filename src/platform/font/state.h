#pragma once
// The font layer's process-wide state: the fontconfig configuration and the FreeType library
// with the faces opened so far (kept open for the run, one per file and index).
// ResetFontState() releases them all.

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string>

namespace font {

extern FcConfig* g_FontConfig;
extern FT_Library g_FreeType;
extern std::map<std::string, FT_Face> g_OpenFaces;  // key: path, NUL, face index

// The system's fontconfig configuration, loaded on first use; null when it cannot be.
FcConfig* LoadedFontConfig();

void ResetFontState();

}  // namespace font

/*
 * Maps the Japanese Windows face names to kinds and finds an installed family for each kind.
 * ResolveJapaneseFace lets fontconfig sort the fonts for a style, language and spacing, then walks
 * that order. It takes the first file that belongs to a listed family and passes Fits. The sort
 * only states preferences, so Fits checks script, pitch and name again.
 */
#include "platform/font/preferred_faces.h"

#include <algorithm>
#include <string>

#include "platform/font/state.h"

namespace font {
namespace {

constexpr WindowsFace kWindowsFaces[] = {
    {"ＭＳ ゴシック", FaceKind::FixedGothic},    {"標準ゴシック", FaceKind::FixedGothic},
    {"ＭＳ Ｐゴシック", FaceKind::VariableGothic}, {"ＭＳ 明朝", FaceKind::FixedMincho},
    {"標準明朝", FaceKind::FixedMincho},         {"ＭＳ Ｐ明朝", FaceKind::VariableMincho},
};

bool IsGothic(FaceKind kind) { return kind == FaceKind::FixedGothic || kind == FaceKind::VariableGothic; }
bool IsFixed(FaceKind kind) { return kind == FaceKind::FixedGothic || kind == FaceKind::FixedMincho; }

// fontconfig ranks the language above the style, so a Japanese gothic can come before every
// mincho when serif is asked for; a family whose name says it is of the other style is passed
// over.
bool NamedAsOtherStyle(const std::string& name, FaceKind kind) {
    // The search is for these exact substrings. A name containing "Serif" is refused for gothic,
    // while a name with none of the words passes for either style.
    static constexpr const char* kGothicWords[] = {"ゴシック", "Gothic", "Sans"};
    static constexpr const char* kMinchoWords[] = {"明朝", "Mincho", "Serif"};
    for (const char* word : IsGothic(kind) ? kMinchoWords : kGothicWords)
        if (name.find(word) != std::string::npos) return true;
    return false;
}

// A script value of 0 marks Japanese. A family with kPitchOther fits no kind.
bool Fits(const FontFamily& family, FaceKind kind) {
    bool japanese = std::find(family.mScripts.begin(), family.mScripts.end(), 0) != family.mScripts.end();
    return japanese && family.mPitch == (IsFixed(kind) ? kPitchFixed : kPitchVariable) &&
           !NamedAsOtherStyle(family.mName, kind);
}

bool SameFile(const FontFile& file, const std::string& path, int index) {
    return file.mPath == path && file.mIndex == index;
}

// The bold file counts too, as the sorted list may reach a family through it first. Faces that the
// catalog kept in neither place, such as a light one, belong to no family here.
std::optional<size_t> FamilyOfFile(const std::vector<FontFamily>& families, const std::string& path, int index) {
    for (size_t i = 0; i < families.size(); ++i) {
        const FontFamily& f = families[i];
        if (SameFile(f.mRegular, path, index) || (f.mBold && SameFile(*f.mBold, path, index))) return i;
    }
    return std::nullopt;
}

}  // namespace

std::span<const WindowsFace> WindowsJapaneseFaces() { return kWindowsFaces; }

// The result is an index into `families`, so it holds only while that list keeps its order.
std::optional<size_t> ResolveJapaneseFace(FaceKind kind, const std::vector<FontFamily>& families) {
    FcConfig* config = LoadedFontConfig();
    if (config == nullptr) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(IsGothic(kind) ? "sans-serif" : "serif"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddInteger(pattern, FC_SPACING, IsFixed(kind) ? FC_DUAL : FC_PROPORTIONAL);
    // Fontconfig expects both substitutions before a sort: they apply the configured rules, which
    // turn "sans-serif" or "serif" into real families, and fill in unset properties.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // FcFalse turns trimming off. Trimming drops fonts that add no new characters to those before
    // them, and the one that fits could be among these.
    FcFontSet* sorted = FcFontSort(config, pattern, FcFalse, nullptr, &result);
    std::optional<size_t> found;
    for (int i = 0; sorted != nullptr && i < sorted->nfont && !found; ++i) {
        FcChar8* path = nullptr;
        int index = 0;
        if (FcPatternGetString(sorted->fonts[i], FC_FILE, 0, &path) != FcResultMatch || path == nullptr) continue;
        // The index stays 0 when the pattern has none, the same fallback the catalog uses, so the
        // files still compare equal.
        FcPatternGetInteger(sorted->fonts[i], FC_INDEX, 0, &index);
        std::optional<size_t> family = FamilyOfFile(families, reinterpret_cast<const char*>(path), index);
        if (family && Fits(families[*family], kind)) found = family;
    }
    if (sorted != nullptr) FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace font

/*
 * Builds the list of installed font families from fontconfig. ListFontFamilies asks for the
 * scalable faces, turns each pattern into a FaceFile and groups these by family name in a sorted
 * map. FamilyOf then reduces each group to one regular file and, where there is one, a bold file.
 * The configuration belongs to the font layer's shared state, so only the pattern, the object set
 * and the font set are freed here.
 */
#include "platform/font/font_catalog.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "platform/font/state.h"

namespace font {
namespace {

// The scripts a family is listed for, each probed by one language; Japanese first, since the
// engine tells only Japanese from everything else.
struct Script {
    const char* mLanguage;
    uint8_t mNonJapanese;
};
constexpr Script kScripts[] = {
    {"ja", 0}, {"en", 1}, {"pl", 1}, {"ru", 1}, {"el", 1}, {"tr", 1}, {"lt", 1},
    {"he", 1}, {"ar", 1}, {"vi", 1}, {"th", 1}, {"ko", 1}, {"zh-cn", 1}, {"zh-tw", 1},
};

// One installed face while its family is being gathered; FamilyOf keeps the files of at most two
// of them.
struct FaceFile {
    FontFile mFile;
    int mWeight = FC_WEIGHT_REGULAR;
    int mSlant = FC_SLANT_ROMAN;
    int mWidth = FC_WIDTH_NORMAL;
    uint8_t mPitch = kPitchVariable;
    std::vector<uint8_t> mScripts;
};

// The pattern owns the string it hands out, so a copy is returned. Empty means that there is no
// n-th value, which is also what ends the loop in FamilyName.
std::string StringOf(FcPattern* pattern, const char* object, int n) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || value == nullptr) return {};
    return reinterpret_cast<const char*>(value);
}

int IntOf(FcPattern* pattern, const char* object, int fallback) {
    int value = 0;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

// The family name a Japanese system shows: the Japanese one when the font has it.
std::string FamilyName(FcPattern* pattern) {
    std::string first = StringOf(pattern, FC_FAMILY, 0);
    for (int n = 0;; ++n) {
        std::string name = StringOf(pattern, FC_FAMILY, n);
        if (name.empty()) break;
        // Entry n of FC_FAMILYLANG gives the language of entry n of FC_FAMILY, so both are read
        // with the same index.
        if (StringOf(pattern, FC_FAMILYLANG, n) == "ja") return name;
    }
    return first;
}

// A face that states no spacing counts as proportional. Dual-width faces count as fixed, since
// their wide characters are exactly twice as wide as the narrow ones.
uint8_t PitchOf(FcPattern* pattern) {
    int spacing = IntOf(pattern, FC_SPACING, FC_PROPORTIONAL);
    if (spacing == FC_PROPORTIONAL) return kPitchVariable;
    if (spacing == FC_MONO || spacing == FC_DUAL || spacing == FC_CHARCELL) return kPitchFixed;
    return kPitchOther;
}

// The values follow the order of kScripts: a font that covers only Japanese, English and Russian
// from that table gives {0, 1, 1}.
std::vector<uint8_t> ScriptsOf(FcPattern* pattern) {
    std::vector<uint8_t> scripts;
    FcLangSet* languages = nullptr;
    if (FcPatternGetLangSet(pattern, FC_LANG, 0, &languages) == FcResultMatch && languages != nullptr) {
        for (const Script& script : kScripts) {
            // Only an exact match counts. Fontconfig answers differently for the same language in
            // another territory, which keeps zh-cn and zh-tw apart.
            if (FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>(script.mLanguage)) == FcLangEqual)
                scripts.push_back(script.mNonJapanese);
        }
    }
    if (scripts.empty()) scripts.push_back(1);
    return scripts;
}

// How far a face is from the wanted weight: upright before slanted, then the weight, then
// normal width, then the path, so the choice is the same on every run.
auto Distance(const FaceFile& face, int weight) {
    // Tuples compare from left to right and false sorts before true, so an upright bold face beats
    // a slanted regular one even when the regular weight is wanted.
    return std::make_tuple(face.mSlant != FC_SLANT_ROMAN, std::abs(face.mWeight - weight),
                           std::abs(face.mWidth - FC_WIDTH_NORMAL), face.mFile.mPath, face.mFile.mIndex);
}

// `faces` must not be empty, because the result of min_element is dereferenced. ListFontFamilies
// keeps to this by creating a map entry only when it adds a face.
const FaceFile& Closest(const std::vector<FaceFile>& faces, int weight) {
    return *std::min_element(faces.begin(), faces.end(), [weight](const FaceFile& a, const FaceFile& b) {
        return Distance(a, weight) < Distance(b, weight);
    });
}

FontFamily FamilyOf(const std::string& name, const std::vector<FaceFile>& faces) {
    const FaceFile& regular = Closest(faces, FC_WEIGHT_REGULAR);
    FontFamily family;
    family.mName = name;
    family.mPitch = regular.mPitch;
    family.mScripts = regular.mScripts;
    family.mRegular = regular.mFile;
    const FaceFile& bold = Closest(faces, FC_WEIGHT_BOLD);
    // Closest returns some face even when the family has no bold one, so the weight is checked
    // again. A family with only a regular face gets no mBold, and RasterizeCharacter then thickens
    // the regular outline itself.
    if (bold.mWeight >= FC_WEIGHT_DEMIBOLD && bold.mSlant == regular.mSlant) family.mBold = bold.mFile;
    return family;
}

}  // namespace

std::vector<FontFamily> ListFontFamilies() {
    std::vector<FontFamily> families;
    FcConfig* config = LoadedFontConfig();
    if (config == nullptr) return families;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The listed patterns carry only these properties. One that is read below but not named here
    // would silently take its fallback value.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH,
                                            FC_SPACING, FC_LANG, nullptr);
    FcFontSet* set = FcFontList(config, pattern, objects);
    std::map<std::string, std::vector<FaceFile>> byName;
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        std::string name = FamilyName(font);
        std::string path = StringOf(font, FC_FILE, 0);
        if (name.empty() || path.empty()) continue;
        FaceFile face;
        face.mFile = {path, IntOf(font, FC_INDEX, 0)};
        face.mWeight = IntOf(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
        face.mSlant = IntOf(font, FC_SLANT, FC_SLANT_ROMAN);
        face.mWidth = IntOf(font, FC_WIDTH, FC_WIDTH_NORMAL);
        face.mPitch = PitchOf(font);
        face.mScripts = ScriptsOf(font);
        byName[name].push_back(std::move(face));
    }
    // The names and paths were copied into byName, so the set can go before the families are
    // built.
    if (set != nullptr) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    for (const auto& [name, faces] : byName) families.push_back(FamilyOf(name, faces));
    return families;
}

void ReleaseFontLibraries() { ResetFontState(); }

}  // namespace font

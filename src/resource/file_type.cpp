/*
 * Derives a type code from a name's ending by testing a fixed table with a suffix compare, which
 * is also offered on its own.
 */
#include "resource/file_type.h"

namespace {

struct TypeEnding {
    std::string_view mEnding;
    uint8_t mType;
};

// The first matching ending wins, in this order.
constexpr TypeEnding kTypeEndings[] = {
    {".bmp", kFileTypeBmp}, {".png", kFileTypePng}, {".jpg", kFileTypeJpg},
    {".gif", kFileTypeGif}, {".psd", kFileTypePsd}, {".kcg", kFileTypeKcg},
    {".psb", kFileTypePsb}, {".wav", kFileTypeWav}, {".ogg", kFileTypeOgg},
};

constexpr char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EndsWithNoCase(std::string_view name, std::string_view ending) {
    // Without this check the subtraction below would wrap for a name shorter than the ending.
    if (name.size() < ending.size()) return false;
    // For "a.PNG" and ".png", 5 - 4 = 1 leaves ".PNG", which matches after lowering.
    std::string_view tail = name.substr(name.size() - ending.size());
    for (size_t i = 0; i < tail.size(); ++i)
        if (LowerAscii(tail[i]) != LowerAscii(ending[i])) return false;
    return true;
}

uint8_t FileTypeOf(std::string_view name) {
    for (const TypeEnding& t : kTypeEndings)
        if (EndsWithNoCase(name, t.mEnding)) return t.mType;
    return kFileTypeUnknown;
}

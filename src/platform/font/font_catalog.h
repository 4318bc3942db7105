#pragma once
// The font families installed on the system, as the engine's font list needs them: a face
// name, the pitch, the scripts the family covers and the files that draw it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace font {

struct FontFile {
    std::string mPath;
    int32_t mIndex = 0;  // the face inside a collection file
};

inline constexpr uint8_t kPitchFixed = 0, kPitchVariable = 1, kPitchOther = 255;

struct FontFamily {
    std::string mName;  // UTF-8; the Japanese name when the family has one
    uint8_t mPitch = kPitchVariable;
    // One entry per script the family covers, in listing order: 0 for Japanese, 1 for any
    // other script. A family that covers none of the listed scripts has one entry of 1.
    std::vector<uint8_t> mScripts;
    FontFile mRegular;
    std::optional<FontFile> mBold;  // a face of its own; without one, bold is emboldened
};

// Every scalable family fontconfig knows, sorted by name.
std::vector<FontFamily> ListFontFamilies();

// Closes every open face and the font libraries (shutdown, and between tests).
void ReleaseFontLibraries();

}  // namespace font

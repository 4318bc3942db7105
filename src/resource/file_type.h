#pragma once
// File type codes, as pack entries and memory files record them and as a loose file's name
// gives them: 1 bmp, 2 png, 3 jpg, 4 gif, 5 wav, 6 ogg, 7 psd, 8 kcg, 9 psb, 0 anything else.

#include <cstdint>
#include <string_view>

enum FileType : uint8_t {
    kFileTypeUnknown = 0,
    kFileTypeBmp = 1,
    kFileTypePng = 2,
    kFileTypeJpg = 3,
    kFileTypeGif = 4,
    kFileTypeWav = 5,
    kFileTypeOgg = 6,
    kFileTypePsd = 7,
    kFileTypeKcg = 8,
    kFileTypePsb = 9,
};

// The type code of the name's ending, compared without regard to case.
uint8_t FileTypeOf(std::string_view name);

// True when `name` ends in `ending`, ASCII letters compared without regard to case.
bool EndsWithNoCase(std::string_view name, std::string_view ending);

#pragma once
// Writes the compiled configuration "ksbin\kscfg.kbn" (the project settings).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "file_tags.h"

namespace kbnwrite {

struct ConfigData {
    FileTag mTag = kConfigTag;
    int32_t mWidth = 640;
    int32_t mHeight = 480;
    int32_t mShowAtFirstFrame = 1;
    std::array<uint8_t, 8> mImagePriority = {1, 2, 3, 4, 5, 0, 0, 0};  // .png .bmp .jpg .gif .psb
    std::array<uint8_t, 4> mSoundPriority = {1, 2, 0, 0};              // .ogg .wav
    int32_t mThreadedFrames = 0;
    int32_t mDebugMode = 0;
    int32_t mSoundMode = 1;
    int32_t mResizable = 0;
    int32_t mFramed = 1;
    std::array<int32_t, 3> mReserved{};
    std::string mTitle = "KAVORI";          // Shift-JIS
    std::optional<uint16_t> mTitleLength;   // written instead of mTitle.size()
};

std::vector<uint8_t> WriteConfigFile(const ConfigData& data);

}  // namespace kbnwrite

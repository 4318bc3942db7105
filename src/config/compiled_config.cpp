/*
 * Loads the compiled configuration, checks it and spreads its values over the engine's global
 * state. Values are stored as they are checked, so a failure part of the way through leaves the
 * earlier ones set. The texture size comes last because it is derived from the game size.
 */
#include "config/compiled_config.h"

#include <span>

#include "common/byte_reader.h"
#include "common/kbn_layout.h"
#include "config/state.h"
#include "core/error_report.h"
#include "core/state.h"
#include "platform/video/video.h"
#include "resource/data_file.h"
#include "resource/media_lookup.h"

namespace {

// The stored word is reinterpreted as signed, so FF FF FF FF comes back as -1.
int32_t Field(const std::vector<uint8_t>& file, size_t offset) {
    uint32_t v = 0;
    ReadLe32At(file, offset, v);
    return static_cast<int32_t>(v);
}

}  // namespace

// 256 gives 256, 1280 gives 2048 and 2049 gives 4096. The result is capped, so 8192 also gives
// 4096.
int32_t TextureSizeFor(int32_t size) {
    for (int32_t t = 256; t <= 2048; t *= 2)
        if (t >= size) return t;
    return 4096;
}

int ApplyCompiledConfig(const std::vector<uint8_t>& file) {
    uint16_t titleLength = 0;
    if (!ReadLe16At(file, kbn::kConfigTitleLengthOffset, titleLength)) {
        ReportErrorF(901040, true, {kbn::kConfigName});
        return 1;
    }
    int32_t width = Field(file, kbn::kConfigWidthOffset);
    int32_t height = Field(file, kbn::kConfigHeightOffset);
    // Only a width and height that are both 0 select the desktop size. With a single 0, such as 0
    // by 720, the range check below rejects the file.
    if (width != 0 || height != 0) {
        if (width < 128 || width > 8192 || height < 16 || height > 8192) {
            ReportError(901020, true);
            return 1;
        }
        g_GameSizeFromDesktop = false;
    } else {
        video::DesktopInfo desktop = video::GetDesktop();
        width = desktop.mWidth;
        height = desktop.mHeight;
        g_GameSizeFromDesktop = true;
    }
    g_GameWidth = width;
    g_GameHeight = height;
    g_ShowAtFirstFrame = static_cast<uint8_t>(Field(file, kbn::kConfigShowFirstFrameOffset));

    if (titleLength > kbn::kConfigMaxTitle) {
        ReportError(901000, true);
        return 1;
    }
    if (file.size() - kbn::kConfigTitleOffset < titleLength) {
        ReportErrorF(901040, true, {kbn::kConfigName});
        return 1;
    }
    // The explicit length means the title needs no terminating zero in the file. An empty title is
    // replaced by one space.
    g_WindowTitle.assign(reinterpret_cast<const char*>(file.data()) + kbn::kConfigTitleOffset, titleLength);
    if (g_WindowTitle.empty()) g_WindowTitle.assign(1, ' ');

    int32_t threaded = Field(file, kbn::kConfigThreadedFrameOffset);
    if (threaded != 0 && threaded != 1) {
        ReportError(901020, true);
        return 1;
    }
    g_ThreadedFrame = threaded == 1;

    for (size_t i = 0; i < g_ConfigImagePriority.size(); ++i)
        g_ConfigImagePriority[i] = file[kbn::kConfigImagePriorityOffset + i];
    for (size_t i = 0; i < g_ConfigSoundPriority.size(); ++i)
        g_ConfigSoundPriority[i] = file[kbn::kConfigSoundPriorityOffset + i];
    SetMediaPriorities(std::span<const uint8_t, 5>(g_ConfigImagePriority.data(), 5),
                       std::span<const uint8_t, 2>(g_ConfigSoundPriority.data(), 2));
    // Just the low byte counts here, so a stored 0x100 leaves debug mode off.
    g_DebugMode = static_cast<uint8_t>(Field(file, kbn::kConfigDebugModeOffset)) != 0;
    g_SoundMode = static_cast<uint8_t>(Field(file, kbn::kConfigSoundModeOffset));
    g_ResizableWindow = Field(file, kbn::kConfigResizableOffset) != 0;
    g_FramedWindow = Field(file, kbn::kConfigFramedOffset) != 0;
    for (size_t i = 0; i < g_ConfigReserved.size(); ++i)
        g_ConfigReserved[i] = Field(file, kbn::kConfigReservedOffset + 4 * i);

    // A texture size that is already set is kept; 0 means not chosen yet. A 1280 by 720 game gets
    // 2048 by 1024.
    if (g_TextureWidth == 0) g_TextureWidth = TextureSizeFor(g_GameWidth);
    if (g_TextureHeight == 0) g_TextureHeight = TextureSizeFor(g_GameHeight);
    return 0;
}

int ReadCompiledConfig() {
    std::vector<uint8_t> file;
    // The lookup's failure becomes -1, which lets callers tell an unreadable file from one with
    // invalid contents (1).
    if (ReadDataFile(kbn::kConfigName, file) != 0) return -1;
    return ApplyCompiledConfig(file);
}

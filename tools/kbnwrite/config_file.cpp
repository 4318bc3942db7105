/*
 * Lays out the configuration file in one forward pass: the tag, the settings at fixed offsets,
 * then the title with its length before it.
 */
#include "config_file.h"

#include "byte_writer.h"
#include "common/kbn_layout.h"

namespace kbnwrite {

std::vector<uint8_t> WriteConfigFile(const ConfigData& data) {
    ByteWriter out;
    out.Bytes(data.mTag);
    // Padding is computed from the bytes already written, so the width starts at its fixed offset.
    out.Zeros(kbn::kConfigWidthOffset - out.Size());
    out.I32(data.mWidth);
    out.I32(data.mHeight);
    out.I32(data.mShowAtFirstFrame);
    out.Bytes(data.mImagePriority);
    out.Bytes(data.mSoundPriority);
    out.I32(data.mThreadedFrames);
    out.I32(data.mDebugMode);
    out.I32(data.mSoundMode);
    out.I32(data.mResizable);
    out.I32(data.mFramed);
    for (int32_t value : data.mReserved) out.I32(value);
    out.Zeros(kbn::kConfigTitleLengthOffset - out.Size());
    out.U16(data.mTitleLength.value_or(static_cast<uint16_t>(data.mTitle.size())));
    out.Text(data.mTitle);
    return out.Take();
}

}  // namespace kbnwrite

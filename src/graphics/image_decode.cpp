#include "graphics/image_decode.h"

#include <string>

#include "core/error_report.h"
#include "graphics/image_decoders.h"
#include "graphics/image_pixels.h"
#include "graphics/primitive_table.h"
#include "resource/file_sources.h"
#include "resource/file_type.h"
#include "resource/media_lookup.h"
#include "script/command_table.h"

namespace {

// The decoder of each type code; null for codes that are not images.
constexpr ImageDecoderFn kDecoders[] = {
    nullptr,                 // 0 unknown
    DecodeBmp,               // 1 bmp
    DecodePng,               // 2 png
    DecodeJpeg,              // 3 jpg
    DecodeGif,               // 4 gif
    nullptr,                 // 5 wav
    nullptr,                 // 6 ogg
    DecodePsd,               // 7 psd
    DecodeKcg,               // 8 kcg
    DecodeModelPlaceholder,  // 9 psb
};

constexpr uint8_t kModelFileType = 9;

// The slot whose command name the unknown-kind report carries (LAYER_SET).
constexpr uint32_t kLayerSetSlot = 1;

}  // namespace

bool CheckImageSize(int64_t width, int64_t height, std::string_view name, int32_t damaged) {
    if (width > kMaxImageWidth || height > kMaxImageWidth) {
        ReportErrorF(100091, true, {name});
        return false;
    }
    if (width >= 1 && height >= 1) return true;
    if (damaged != 0) ReportErrorF(damaged, true, {name});
    return false;
}

int DecodePsd(ImageData&, std::span<const uint8_t>, std::string_view name) {
    ReportErrorF(100220, true, {name});
    return -1;
}

int DecodeModelPlaceholder(ImageData& image, std::span<const uint8_t>, std::string_view name) {
    if (!AllocImage(image, 2, 2, name)) return -1;
    ClearBytes(image.mPixels.Bytes(), image.ImageBytes());
    image.mHasAlpha = 1;
    return 0;
}

int DecodeImageBytes(ImageData& image, uint8_t fileType, std::span<const uint8_t> file, std::string_view name) {
    const ImageDecoderFn decoder = fileType < std::size(kDecoders) ? kDecoders[fileType] : nullptr;
    if (!decoder) {
        ReportErrorF(100030, true, {CommandName(kLayerSetSlot), name});
        return -1;
    }
    image.mHasAlpha = 0;
    if (decoder(image, file, name) != 0) return -1;
    NormaliseTransparentPixels(image);
    return 0;
}

int DecodeImageFile(ImageData& image, std::string_view name, ModelFileSink model) {
    FileRef ref;
    std::string resolved;
    // The image lookup knows ".bmp", ".png", ".jpg", ".gif" and ".psb" and would probe any other
    // name as "name.kcg.png" and so on; KCG and PSD files are therefore looked up as written.
    const bool asWritten = EndsWithNoCase(name, ".kcg") || EndsWithNoCase(name, ".psd");
    const int found = LocateMedia(ref, name, asWritten ? kMediaOther : kMediaImage, resolved);
    if (found < 0) return -1;
    if (found == 1) {
        NoteMissingFile(name);
        return MakeEmptyImage(image) ? 0 : -1;
    }
    if (ReadLocatedFile(ref, resolved) != 0) return -1;
    const uint8_t type = FileTypeOf(resolved);
    if (type == kModelFileType && model.mLoad != nullptr) {
        image.mHasAlpha = 0;
        return model.mLoad(model.mContext, image, ref.mData, resolved);
    }
    return DecodeImageBytes(image, type, ref.mData, resolved);
}

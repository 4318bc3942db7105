#include "graphics/image_decode.h"

#include <string>

#include "core/error_report.h"
#include "graphics/codec/decoded_image.h"
#include "graphics/codec/image_decoders.h"
#include "graphics/decode_reports.h"
#include "graphics/image_pixels.h"
#include "graphics/image_worker_jobs.h"
#include "graphics/primitive_table.h"
#include "resource/file_sources.h"
#include "resource/file_type.h"
#include "resource/media_lookup.h"
#include "script/command_table.h"

namespace {

using ImageDecoderFn = DecodeResult (*)(ImageData& image, std::span<const uint8_t> file);

DecodeResult DecodeKcgOnWorkers(ImageData& image, std::span<const uint8_t> file) {
    return DecodeKcg(image, file, RunOnTwoWorkers);
}

DecodeResult RefusePsd(ImageData&, std::span<const uint8_t>) {
    DecodeResult result;
    result.Refuse(100220);
    return result;
}

// A character model without the model library: the layer shows a transparent 2 x 2 placeholder
// with the alpha flag set.
DecodeResult PlaceModel(ImageData& image, std::span<const uint8_t>) {
    DecodeResult result;
    if (!AllocDecodedImage(image, 2, 2, result)) return result;
    ClearBytes(image.mPixels.Bytes(), image.ImageBytes());
    image.mHasAlpha = 1;
    return result;
}

// The decoder of each type code; null for codes that are not images.
constexpr ImageDecoderFn kDecoders[] = {
    nullptr,             // 0 unknown
    DecodeBmp,           // 1 bmp
    DecodePng,           // 2 png
    DecodeJpeg,          // 3 jpg
    DecodeGif,           // 4 gif
    nullptr,             // 5 wav
    nullptr,             // 6 ogg
    RefusePsd,           // 7 psd
    DecodeKcgOnWorkers,  // 8 kcg
    PlaceModel,          // 9 psb
};

constexpr uint8_t kModelFileType = 9;

// The slot whose command name the unknown-kind report carries (LAYER_SET).
constexpr uint32_t kLayerSetSlot = 1;

}  // namespace

int DecodeImageBytes(ImageData& image, uint8_t fileType, std::span<const uint8_t> file, std::string_view name) {
    const ImageDecoderFn decoder = fileType < std::size(kDecoders) ? kDecoders[fileType] : nullptr;
    if (!decoder) {
        ReportErrorF(100030, true, {CommandName(kLayerSetSlot), name});
        return -1;
    }
    image.mHasAlpha = 0;
    const DecodeResult result = decoder(image, file);
    ReportDecodeNotes(result, name);
    if (!result.mOk) return -1;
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

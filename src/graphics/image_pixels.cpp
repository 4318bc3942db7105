#include "graphics/image_pixels.h"

#include <cstring>
#include <string>

#include "common/cp932.h"
#include "core/error_report.h"
#include "graphics/primitive_table.h"

namespace {

const std::string& TooLargeFormat() {
    static const std::string text = Utf8ToCp932("ＣＧサイズが大きすぎます。X=%d, Y=%d");
    return text;
}

const std::string& AllocationFormat() {
    static const std::string text = Utf8ToCp932("メモリ確保エラーです。[%s](%d, %d)");
    return text;
}

}  // namespace

uint8_t* AllocImagePixels(PixelBuffer& buffer, int32_t width, int32_t height, std::string_view name) {
    if (width > kMaxImageWidth) {
        ShowMessageBox({}, TooLargeFormat(), {width, height});
        ReportError(100010, true);
        return nullptr;
    }
    if (!buffer.Resize(width, height)) {
        ShowMessageBox({}, AllocationFormat(), {name, width, height});
        if (name.empty()) ReportError(100010, true);
        else ReportErrorF(104030, true, {name});
        return nullptr;
    }
    return buffer.Bytes();
}

uint8_t* AllocImage(ImageData& image, int32_t width, int32_t height, std::string_view name) {
    image.mWidth = width;
    image.mHeight = height;
    return AllocImagePixels(image.mPixels, width, height, name);
}

bool MakeEmptyImage(ImageData& image) {
    if (!AllocImage(image, 1, 1, {})) return false;
    ClearBytes(image.mPixels.Bytes(), 4);
    image.mHasAlpha = 0;
    NormaliseTransparentPixels(image);
    return true;
}

void NormaliseTransparentPixels(ImageData& image) {
    if (!image.mPixels) return;
    uint8_t* p = image.mPixels.Bytes();
    const size_t bytes = image.ImageBytes();
    static constexpr uint8_t kNeutral[4] = {0x80, 0x80, 0x80, 0x00};
    for (size_t i = 0; i < bytes; i += 4)
        if (p[i + 3] == 0) std::memcpy(p + i, kNeutral, 4);
}

/*
 * Creates canvases, blends colours into their pixels and encodes the result through libpng.
 * Colours stay as unpremultiplied floats while painting goes on; rounding to 8 bits happens only
 * when the file is written.
 */
#include "paint_canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>

Canvas MakeCanvas(int width, int height, Rgba fill) {
    Canvas canvas;
    canvas.mWidth = width;
    canvas.mHeight = height;
    canvas.mPixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fill);
    return canvas;
}

void BlendPixel(Canvas& canvas, int x, int y, Rgba color, float coverage) {
    // Pixels off the canvas are skipped, so shapes may hang over its edges.
    if (x < 0 || y < 0 || x >= canvas.mWidth || y >= canvas.mHeight) return;
    float sa = std::clamp(color.mA * coverage, 0.0f, 1.0f);
    // Leaving here keeps a above zero for the divisions below, even over a fully transparent
    // pixel.
    if (sa <= 0.0f) return;
    Rgba& d = canvas.mPixels[static_cast<size_t>(y) * static_cast<size_t>(canvas.mWidth) + static_cast<size_t>(x)];
    // Alpha 0.5 over an opaque pixel gives sa 0.5, da 0.5 and a 1, an even mix; over a transparent
    // pixel da is 0 and the new colour is stored unmixed.
    float da = d.mA * (1.0f - sa);
    float a = sa + da;
    d.mR = (color.mR * sa + d.mR * da) / a;
    d.mG = (color.mG * sa + d.mG * da) / a;
    d.mB = (color.mB * sa + d.mB * da) / a;
    d.mA = a;
}

namespace {

png_byte ToByte(float v) {
    return static_cast<png_byte>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

bool WritePng(const Canvas& canvas, const std::string& path) {
    // Judged on the rounded byte, so an alpha of 0.999 still counts as opaque.
    bool opaque = std::all_of(canvas.mPixels.begin(), canvas.mPixels.end(),
                              [](const Rgba& p) { return ToByte(p.mA) == 255; });
    size_t channels = opaque ? 3 : 4;
    std::vector<png_byte> bytes(canvas.mPixels.size() * channels);
    for (size_t i = 0; i < canvas.mPixels.size(); ++i) {
        const Rgba& p = canvas.mPixels[i];
        png_byte* out = &bytes[i * channels];
        // Fully transparent pixels are stored as transparent black so the files compress well.
        bool clear = ToByte(p.mA) == 0;
        out[0] = clear ? 0 : ToByte(p.mR);
        out[1] = clear ? 0 : ToByte(p.mG);
        out[2] = clear ? 0 : ToByte(p.mB);
        if (!opaque) out[3] = ToByte(p.mA);
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(canvas.mWidth);
    image.height = static_cast<png_uint_32>(canvas.mHeight);
    image.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    // A row stride of 0 tells libpng that the rows are tightly packed.
    int written = png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr);
    png_image_free(&image);
    return written != 0;
}

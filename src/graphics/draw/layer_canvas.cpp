/*
 * Resizes an image around its contents, by cutting away transparent borders or by adding and
 * removing margins. Both operations read the source layer and deliver to the result layer, which
 * may be the same one. The new pixels are therefore built in a separate image and handed over with
 * PlaceImage once the source has been read. Trimming can skip that image and write straight into a
 * destination of exactly the right size.
 */
#include "graphics/draw/layer_canvas.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "common/cp932.h"
#include "core/error_report.h"
#include "graphics/draw/clip_paste.h"
#include "graphics/draw/draw_call.h"
#include "graphics/draw/draw_results.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_marks.h"
#include "graphics/primitive_table.h"
#include "script/argument_fetch.h"
#include "script/object_tree.h"

namespace {

// The sides trim (40) may cut, as bits of V.
enum : uint32_t { kTrimRight = 1, kTrimLeft = 2, kTrimBottom = 4, kTrimTop = 8 };

struct PixelBox {
    int32_t mLeft = 0, mTop = 0, mRight = -1, mBottom = -1;  // inclusive; empty when right < left
};

// The smallest box holding every pixel whose alpha is not 0.
PixelBox VisibleBox(const ImageData& image) {
    // The box starts inverted, so the first visible pixel sets all four edges: a single one at (3,
    // 5) gives {3, 5, 3, 5}. Without a visible pixel mRight stays -1, which TrimLayer tests for.
    PixelBox box{image.mWidth, image.mHeight, -1, -1};
    for (int32_t y = 0; y < image.mHeight; ++y) {
        const uint8_t* p = image.Row(y);
        for (int32_t x = 0; x < image.mWidth; ++x, p += 4) {
            if (p[3] == 0) continue;
            box.mLeft = std::min(box.mLeft, x);
            box.mRight = std::max(box.mRight, x);
            box.mTop = std::min(box.mTop, y);
            box.mBottom = std::max(box.mBottom, y);
        }
    }
    return box;
}

// The result image of width x height for the result layer: a destination of exactly that
// size keeps its buffer (`reused`), unless it is the source being read.
bool ResultBuffer(const DrawCall& call, int32_t width, int32_t height, ImageData& out, bool& reused) {
    Layer& target = ResultLayer(call);
    reused = &target != call.mSource && target.HasPixels() && target.Width() == width && target.Height() == height;
    if (reused) return true;
    return AllocResultImage(out, width, height, ResultNode(call)->mName);
}

}  // namespace

int8_t TrimLayer(DrawCall& call, const DrawOperation& row) {
    // The cast turns a negative V into a very large number (-1 becomes 4294967295), so one
    // comparison covers both ends of the range.
    if (static_cast<uint32_t>(call.V()) > row.mValueMax) return RefuseDrawValue(kDrawValue, call.V(), 0, row.mValueMax);
    const Layer& source = *call.mSource;
    if (!source.HasPixels()) return 0;
    const auto sides = static_cast<uint32_t>(call.V());
    // An image without a visible pixel has nothing to trim against and is kept whole.
    PixelBox box = VisibleBox(source.mImage);
    if (box.mRight < box.mLeft) box = PixelBox{0, 0, source.Width() - 1, source.Height() - 1};
    // Sides that were not chosen go back to the image's own edge. In a 10 x 10 image with visible
    // columns 2..5 and rows 3..6, V = 3 (left and right) keeps columns 2..5 and rows 0..9, a 4 x
    // 10 result.
    if ((sides & kTrimLeft) == 0) box.mLeft = 0;
    if ((sides & kTrimRight) == 0) box.mRight = source.Width() - 1;
    if ((sides & kTrimTop) == 0) box.mTop = 0;
    if ((sides & kTrimBottom) == 0) box.mBottom = source.Height() - 1;
    const int32_t width = box.mRight - box.mLeft + 1, height = box.mBottom - box.mTop + 1;

    ImageData trimmed;
    bool reused = false;
    if (!ResultBuffer(call, width, height, trimmed, reused)) return -1;
    Layer& target = ResultLayer(call);
    ImageData& out = reused ? target.mImage : trimmed;
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(out.Row(y), PixelAt(source.mImage, box.mLeft, box.mTop + y), static_cast<size_t>(width) * 4);
    // A reused buffer already holds the pixels in place, so only the alpha flag and the area mark
    // remain to be done.
    if (reused) {
        target.mImage.mHasAlpha = source.mImage.mHasAlpha;
        MarkAreaInParent(ResultNode(call));
        return 0;
    }
    trimmed.mHasAlpha = source.mImage.mHasAlpha;
    PlaceImage(ResultNode(call), target, std::move(trimmed));
    return 0;
}

int8_t ResizeCanvas(DrawCall& call, const DrawOperation& row) {
    (void)row;
    // Margins not given are 0: the whole-pixel defaults of x2 and y2 are edges, not margins.
    auto margin = [](uint32_t id) { return ArgGiven(id) != 0 ? ArgInt(id) : 0; };
    const int64_t left = margin(kDrawX1), top = margin(kDrawY1), right = margin(kDrawX2), bottom = margin(kDrawY2);
    const Layer& source = *call.mSource;
    int64_t width = 0, height = 0;
    // The margins are script numbers of up to 64 bits, so each addition is checked. A width of 100
    // with left = -20 and right = 30 gives 110.
    const bool overflow = __builtin_add_overflow(static_cast<int64_t>(source.Width()), left, &width) ||
                          __builtin_add_overflow(width, right, &width) ||
                          __builtin_add_overflow(static_cast<int64_t>(source.Height()), top, &height) ||
                          __builtin_add_overflow(height, bottom, &height);
    if (overflow || width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX) {
        ShowMessageBox({}, Utf8ToCp932("リサイズ後のサイズが不正です。"));
        return -1;
    }
    ImageData canvas;
    if (!AllocResultImage(canvas, static_cast<int32_t>(width), static_cast<int32_t>(height),
                          ResultNode(call)->mName))
        return -1;
    // The whole canvas is filled before the copy, because the source covers only part of it when a
    // margin is positive; the rest keeps this fill.
    FillPixels(canvas.mPixels.Bytes(), canvas.ImageBytes(), 0x00808080u);
    if (source.HasPixels()) {
        // The left and top margins double as the paste position. With left = -20 the source begins
        // 20 columns outside the canvas, so those columns are cut off.
        const ClipRect clip = ClipPaste(canvas.mWidth, canvas.mHeight, source.Width(), source.Height(), left, top);
        for (int32_t y = 0; y < clip.mRows; ++y)
            std::memcpy(PixelAt(canvas, clip.mDestX, clip.mDestY + y),
                        PixelAt(source.mImage, clip.mSourceX, clip.mSourceY + y),
                        static_cast<size_t>(clip.mColumns) * 4);
    }
    // A positive margin adds pixels the source does not cover, so the result needs its alpha flag;
    // a pure cut keeps the source's flag.
    const bool grown = left >= 1 || top >= 1 || right >= 1 || bottom >= 1;
    canvas.mHasAlpha = grown ? 1 : source.mImage.mHasAlpha;
    PlaceImage(ResultNode(call), ResultLayer(call), std::move(canvas));
    return 0;
}

#include "graphics/draw/layer_filters.h"

#include <utility>

#include "graphics/codec/pixel_buffer.h"
#include "graphics/draw/draw_call.h"
#include "graphics/draw/draw_results.h"
#include "graphics/effects/image_effects.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_marks.h"
#include "script/argument_fetch.h"
#include "script/object_tree.h"

namespace {

// The kind a selector's value chooses: the row's base plus the value, so SCALE_BILINEAR=11 is
// kind 31 (bicubic). A value that takes the sum beyond every kind number is kind 0, which
// draws nothing, rather than a sum that leaves the 32-bit range.
int32_t KindOf(const DrawOperation& row) {
    constexpr int64_t kFarthest = 1000;
    const int64_t value = ArgInt(row.mSelector);
    return value >= -kFarthest && value <= kFarthest ? row.mCode + static_cast<int32_t>(value) : 0;
}

// The row's value limit and rectangle rule; -1 after the report.
int8_t CheckRow(const DrawCall& call, const DrawOperation& row) {
    // Tested first, so a forbidden rectangle is the error reported even when the value is out of
    // range too.
    if (row.mNoRectError != 0 && call.mRectGiven) return RefuseDrawArgument(row.mNoRectError, row.mSelector);
    // A negative limit means none. As an unsigned number a negative V lies above the limits in the
    // table, so -1 is refused by the same test.
    if (row.mValueMax >= 0 && static_cast<uint32_t>(call.V()) > static_cast<uint64_t>(row.mValueMax))
        return RefuseDrawValue(kDrawValue, call.V(), 0, row.mValueMax);
    return 0;
}

// For the in-place operations: the image to change, which with a destination is first a copy
// of the whole source. Null after a report.
ImageData* InPlaceImage(const DrawCall& call) {
    // A destination that shares the source's record is the source, so nothing needs copying.
    if (call.Dest() == nullptr || call.Dest() == call.mSource) return &call.mSource->mImage;
    ImageData copy;
    if (!CopyImageData(call.mSource->mImage, copy, call.DestNode()->mName)) return nullptr;
    PlaceImage(call.DestNode(), *call.Dest(), std::move(copy));
    // The pixels have moved out of `copy`, so the pointer must be to the layer's image, which also
    // outlives this function.
    return &call.Dest()->mImage;
}

}  // namespace

int8_t ScaleLayer(DrawCall& call, const DrawOperation& row) {
    // The target size is checked before it is narrowed to int32_t, and before the source's pixels
    // are looked at, so a bad size is an error even for a layer without an image.
    if (call.mTargetWidth < 1 || call.mTargetWidth > kMaxImageWidth)
        return RefuseDrawValue(kDrawWidth, call.mTargetWidth, 1, kMaxImageWidth);
    if (call.mTargetHeight < 1 || call.mTargetHeight > kMaxImageWidth)
        return RefuseDrawValue(kDrawHeight, call.mTargetHeight, 1, kMaxImageWidth);
    const Layer& source = *call.mSource;
    if (!source.HasPixels()) return 0;
    // The nearest-pixel scaler has no kind value of its own; the others add theirs to the base.
    const int32_t kind = row.mSelector == 24 ? row.mCode : KindOf(row);
    const auto width = static_cast<int32_t>(call.mTargetWidth), height = static_cast<int32_t>(call.mTargetHeight);
    Layer& target = ResultLayer(call);
    ObjectNode* node = ResultNode(call);
    // A destination's own buffer is written into when it has the target size, or (option 1)
    // when the target fits inside it; never the source's, which is being read.
    const bool other = call.Dest() != nullptr && &target != call.mSource && target.HasPixels();
    const bool sameSize = other && target.Width() == width && target.Height() == height;
    // With option 1 a larger destination keeps its size: a 50x40 result is written into a 200x100
    // image from its first pixel. Both sides must be strictly smaller, so a 200x40 result replaces
    // that image with a new one of 200x40.
    const bool inside = other && target.mOption == 1 && width < target.Width() && height < target.Height();
    const auto& f = call.mFine;
    if (sameSize || inside) {
        MarkAreaInParent(node);
        // The stride is the target's row length, not the result's, so that the rows line up inside
        // a wider image.
        ScaleImage(kind, source.mImage, f[0], f[1], f[2], f[3], width, height, target.mImage.mPixels.Bytes(),
                   static_cast<size_t>(target.Width()) * 4);
        MarkAreaInParent(node);
        return 0;
    }
    ImageData scaled;
    if (!AllocResultImage(scaled, width, height, node->mName)) return -1;
    // When the scaler reports that it did not draw, the new buffer is dropped because its pixels
    // are undefined. The layer keeps its image and the command still succeeds.
    if (!ScaleImage(kind, source.mImage, f[0], f[1], f[2], f[3], width, height, scaled.mPixels.Bytes(),
                    static_cast<size_t>(width) * 4))
        return 0;
    scaled.mHasAlpha = source.mImage.mHasAlpha;
    PlaceImage(node, target, std::move(scaled));
    return 0;
}

int8_t RotateLayer(DrawCall& call, const DrawOperation& row) {
    if (CheckRow(call, row) != 0) return -1;
    const int32_t kind = KindOf(row);
    const Layer& source = *call.mSource;
    // The row's base is 10, so only the selector values 1 and 2 rotate; other values change
    // nothing and return 0.
    if ((kind != 11 && kind != 12) || !source.HasPixels()) return 0;
    Layer& target = ResultLayer(call);
    ObjectNode* node = ResultNode(call);
    // A half or full turn covers the same rectangle and keeps the source's flag. Any other angle,
    // 90 included, turns the flag on.
    const uint8_t hasAlpha = call.mValue % 180 == 0 ? source.mImage.mHasAlpha : 1;
    // Equal byte counts are enough here: a 40x30 destination can take a 60x20 source, since both
    // hold 1200 pixels. Width and height are therefore set afterwards.
    if (&target != call.mSource && target.HasPixels() && target.mImage.ImageBytes() == source.mImage.ImageBytes()) {
        MarkAreaInParent(node);
        RotateImage(kind, source.mImage, call.mValue, target.mImage.mPixels.Bytes());
        target.mImage.mWidth = source.Width();
        target.mImage.mHeight = source.Height();
        target.mImage.mHasAlpha = hasAlpha;
        MarkAreaInParent(node);
        return 0;
    }
    ImageData rotated;
    if (!AllocResultImage(rotated, source.Width(), source.Height(), node->mName)) return -1;
    RotateImage(kind, source.mImage, call.mValue, rotated.mPixels.Bytes());
    rotated.mHasAlpha = hasAlpha;
    PlaceImage(node, target, std::move(rotated));
    return 0;
}

int8_t FilterLayer(DrawCall& call, const DrawOperation& row) {
    if (CheckRow(call, row) != 0) return -1;
    const Layer& source = *call.mSource;
    if (!source.HasPixels() || call.mClampedEmpty) return 0;
    ImageData result;
    // The effect reads the source and builds `result` apart from it, so this also works when the
    // result layer is the source.
    if (!ApplyImageFilter(row.mCode, source.mImage, call.mClamped, call.V(), static_cast<int32_t>(call.mSecond),
                          result))
        return -1;
    result.mHasAlpha = source.mImage.mHasAlpha;
    PlaceImage(ResultNode(call), ResultLayer(call), std::move(result));
    return 0;
}

int8_t ThresholdLayer(DrawCall& call, const DrawOperation& row) {
    if (CheckRow(call, row) != 0) return -1;
    // Tested before InPlaceImage, so an empty rectangle leaves the destination as it was instead
    // of giving it a copy of the source.
    if (!call.mSource->HasPixels() || call.mClampedEmpty) return 0;
    ImageData* image = InPlaceImage(call);
    if (image == nullptr) return -1;
    MarkAreaInParent(ResultNode(call));
    ApplyThreshold(*image, call.mClamped, call.V());
    MarkAreaInParent(ResultNode(call));
    return 0;
}

int8_t FillLayer(DrawCall& call, const DrawOperation& row) {
    // CheckRow is not called, since the fill rows have neither a value limit nor a rectangle rule.
    if (!call.mSource->HasPixels() || call.mClampedEmpty) return 0;
    ImageData* image = InPlaceImage(call);
    if (image == nullptr) return -1;
    MarkAreaInParent(ResultNode(call));
    FillImageRect(*image, call.mClamped, row.mCode, static_cast<uint32_t>(call.V()));
    MarkAreaInParent(ResultNode(call));
    return 0;
}

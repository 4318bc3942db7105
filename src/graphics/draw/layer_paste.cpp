/*
 * Combines the source's pixels with those of other layers, one clipped row at a time. PlaceSource
 * works out the common area, and the loops then step through it in 4-byte pixels. Both pastes go
 * through MergeInto with a row routine chosen by the source's opacity, and change the destination
 * itself, as the comparison does. The cross-fade and the rule transition read source and
 * destination at the same coordinates and write to a further layer. The area of the layer written
 * to is marked before and after the change, and its alpha flag is set.
 */
#include "graphics/draw/layer_paste.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "graphics/draw/clip_paste.h"
#include "graphics/draw/draw_call.h"
#include "graphics/draw/draw_results.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_marks.h"
#include "graphics/primitive_table.h"
#include "graphics/rule_weights.h"
#include "graphics/state.h"

namespace {

// The source placed at (x1, y1) of `target`, cut further to what every image in `alongside`
// holds at the same source coordinates, so that a smaller second or rule image is never read
// outside its pixels.
ClipRect PlaceSource(const DrawCall& call, const Layer& target, std::initializer_list<const Layer*> alongside = {}) {
    const Layer& source = *call.mSource;
    ClipRect clip = ClipPaste(target.Width(), target.Height(), source.Width(), source.Height(), call.mX1, call.mY1);
    for (const Layer* other : alongside) {
        // The other image is read from mSourceX on, so only its remaining width counts: with
        // mSourceX = 10 and a width of 50, at most 40 columns are left.
        clip.mColumns = std::min(clip.mColumns, other->Width() - clip.mSourceX);
        clip.mRows = std::min(clip.mRows, other->Height() - clip.mSourceY);
    }
    // The subtractions above can give negative counts. Resetting the clip keeps them from
    // RowBytes, whose cast to size_t would turn them into an enormous length.
    if (clip.Empty()) clip = ClipRect{};
    return clip;
}

size_t RowBytes(const ClipRect& clip) { return static_cast<size_t>(clip.mColumns) * 4; }

// A destination row merged with a source row at one or two opacities.
using MergeRow = void (*)(uint8_t* dst, const uint8_t* src, size_t bytes, int32_t sourceAlpha, int32_t destAlpha);

// These wrappers give the row routines one signature, so MergeInto can call whichever it is
// handed; opacities a routine does not need are ignored.
void MergePlain(uint8_t* dst, const uint8_t* src, size_t bytes, int32_t, int32_t) { MergeAlpha(dst, src, bytes); }
void MergeFaded(uint8_t* dst, const uint8_t* src, size_t bytes, int32_t a, int32_t) {
    MergeAlphaFade(dst, src, a, bytes);
}
void MergeDestFaded(uint8_t* dst, const uint8_t* src, size_t bytes, int32_t, int32_t d) {
    MergeAlphaDestFade(dst, src, d, bytes);
}
// The routine takes the destination's opacity before the source's, the reverse of the order in
// this signature.
void MergeBothFaded(uint8_t* dst, const uint8_t* src, size_t bytes, int32_t a, int32_t d) {
    MergeAlphaTwoFade(dst, src, d, a, bytes);
}

void MergeInto(const DrawCall& call, MergeRow merge) {
    Layer& source = *call.mSource;
    Layer& dest = *call.Dest();
    // With pixels missing on either side nothing is drawn or marked, and the callers still return
    // 0.
    if (!source.HasPixels() || !dest.HasPixels()) return;
    const ClipRect clip = PlaceSource(call, dest);
    MarkAreaInParent(call.DestNode());
    dest.mImage.mHasAlpha = 1;
    for (int32_t row = 0; row < clip.mRows; ++row)
        merge(PixelAt(dest.mImage, clip.mDestX, clip.mDestY + row),
              PixelAt(source.mImage, clip.mSourceX, clip.mSourceY + row), RowBytes(clip), source.mAlpha, dest.mAlpha);
    MarkAreaInParent(call.DestNode());
}

}  // namespace

int8_t PasteLayer(DrawCall& call, const DrawOperation& row) {
    if (call.Dest() == nullptr) return RefuseDrawArgument(101298, row.mSelector);
    if (call.mSource->mAlpha == 0) return 0;
    // An opacity of 256 is full and needs no fading; 1..255 goes through the fading routine, and 0
    // has already returned.
    MergeInto(call, call.mSource->mAlpha == 256 ? &MergePlain : &MergeFaded);
    return 0;
}

int8_t PasteWithDestOpacity(DrawCall& call, const DrawOperation& row) {
    if (call.Dest() == nullptr) return RefuseDrawArgument(101298, row.mSelector);
    // A source opacity of 0 does not return early as in PasteLayer, because the destination's own
    // opacity still enters the merge.
    MergeInto(call, call.mSource->mAlpha == 256 ? &MergeDestFaded : &MergeBothFaded);
    return 0;
}

int8_t CrossFadeLayers(DrawCall& call, const DrawOperation& row) {
    if (call.Dest() == nullptr) return RefuseDrawArgument(101298, row.mSelector);
    Layer* output = call.mExtras[1];
    const Layer& source = *call.mSource;
    const Layer& dest = *call.Dest();
    if (output == nullptr || !output->HasPixels() || !source.HasPixels() || !dest.HasPixels()) return 0;
    // The destination is read at the source's coordinates rather than the output's, so it has to
    // limit the clip too.
    const ClipRect clip = PlaceSource(call, *output, {&dest});
    // The row routines take weights 0..256; below 0 the tiers would not give the same bytes,
    // so a V below -1 fades like -1 (weight 0, the source's pixels).
    const int32_t weight = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(call.V()) + 1, 0, 256));
    MarkAreaInParent(call.mExtraNodes[1]);
    output->mImage.mHasAlpha = 1;
    for (int32_t y = 0; y < clip.mRows; ++y)
        CrossFade(PixelAt(output->mImage, clip.mDestX, clip.mDestY + y),
                  PixelAt(source.mImage, clip.mSourceX, clip.mSourceY + y),
                  PixelAt(dest.mImage, clip.mSourceX, clip.mSourceY + y), weight, RowBytes(clip));
    MarkAreaInParent(call.mExtraNodes[1]);
    return 0;
}

int8_t RuleTransition(DrawCall& call, const DrawOperation& row) {
    if (call.Dest() == nullptr) return RefuseDrawArgument(101298, row.mSelector);
    const Layer& source = *call.mSource;
    const Layer& dest = *call.Dest();
    const Layer* rule = call.mExtras[1];
    Layer* output = call.mExtras[2];
    // A missing rule or output layer ends the operation without a report, whereas a missing
    // destination is refused above.
    if (rule == nullptr || output == nullptr || !source.HasPixels() || !dest.HasPixels() || !rule->HasPixels() ||
        !output->HasPixels())
        return 0;
    const int32_t level = std::clamp(call.V(), 0, 255);
    const ClipRect clip = PlaceSource(call, *output, {&dest, rule});
    MarkAreaInParent(call.mExtraNodes[2]);
    output->mImage.mHasAlpha = 1;
    // The weights depend only on the level and the second value, so one table serves the whole
    // call. Levels 1..254 pass 255..2; the two end levels copy whole rows and need no table.
    if (level > 0 && level < 255)
        BuildRuleWeights(256 - level, static_cast<int32_t>(static_cast<uint32_t>(call.mSecond)));
    for (int32_t y = 0; y < clip.mRows; ++y) {
        uint8_t* out = PixelAt(output->mImage, clip.mDestX, clip.mDestY + y);
        const uint8_t* from = PixelAt(source.mImage, clip.mSourceX, clip.mSourceY + y);
        const uint8_t* to = PixelAt(dest.mImage, clip.mSourceX, clip.mSourceY + y);
        if (level == 0 || level == 255) {
            // The output may be the very layer being copied from, and memmove allows source and
            // target to overlap.
            std::memmove(out, level == 0 ? from : to, RowBytes(clip));
            continue;
        }
        const uint8_t* r = PixelAt(rule->mImage, clip.mSourceX, clip.mSourceY + y);
        for (int32_t x = 0; x < clip.mColumns; ++x, out += 4, from += 4, to += 4, r += 4) {
            // The rule pixel's first byte, 0..255, selects entries 1..256; entry 0 is not read
            // here.
            const int32_t w = g_RuleWeightTable[static_cast<size_t>(r[0]) + 1];
            if (w <= 1) {
                std::memcpy(out, to, 4);
                continue;
            }
            // The weight w is the source's share out of 256. With to = 200, from = 100 and w =
            // 128, the product 12800 shifted by 8 is 50, giving 150; w = 256 gives exactly from.
            for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(to[c] - ((w * (to[c] - from[c])) >> 8));
        }
    }
    MarkAreaInParent(call.mExtraNodes[2]);
    return 0;
}

int8_t CompareLayers(DrawCall& call, const DrawOperation& row) {
    if (call.Dest() == nullptr) return RefuseDrawArgument(101298, row.mSelector);
    const Layer& source = *call.mSource;
    Layer& dest = *call.Dest();
    if (!source.HasPixels() || !dest.HasPixels()) return 0;
    const bool keepEqual = row.mCode == 1;
    const ClipRect clip = PlaceSource(call, dest);
    MarkAreaInParent(call.DestNode());
    dest.mImage.mHasAlpha = 1;
    for (int32_t y = 0; y < clip.mRows; ++y) {
        uint8_t* d = PixelAt(dest.mImage, clip.mDestX, clip.mDestY + y);
        const uint8_t* s = PixelAt(source.mImage, clip.mSourceX, clip.mSourceY + y);
        for (int32_t x = 0; x < clip.mColumns; ++x, d += 4, s += 4) {
            // All four bytes are compared, alpha included, so two fully transparent pixels with
            // different colours count as different.
            const bool equal = std::memcmp(d, s, 4) == 0;
            // Code 1 keeps pixels that match and clears the others to 0. Code 0 takes the source's
            // pixel where the two differ and clears the matches. Destination pixels outside the
            // clip stay as they are.
            if (equal == keepEqual) std::memcpy(d, s, 4);
            else std::memset(d, 0, 4);
        }
    }
    MarkAreaInParent(call.DestNode());
    return 0;
}

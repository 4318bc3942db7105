/*
 * Copies one layer's image into another, exchanges two layers, and starts the GPU variants of
 * copying. The copies share CopyWholeImage, which replaces the destination's image before the
 * model and, for one of them, the display properties follow. The swap moves no pixels: it
 * exchanges the names, keys and positions of the two nodes, so each image turns up in the other's
 * place.
 */
#include "graphics/draw/layer_copy_swap.h"

#include <utility>

#include "graphics/draw/draw_call.h"
#include "graphics/draw/draw_results.h"
#include "graphics/layers/layer.h"
#include "graphics/gpu/gpu_layer_drawing.h"
#include "graphics/gpu/state.h"
#include "graphics/gpu/texture_tiles.h"
#include "graphics/layers/layer_marks.h"
#include "graphics/models/model_layer.h"
#include "script/object_tree.h"

namespace {

// The whole source image into the destination, which takes its size. False after a report.
bool CopyWholeImage(const DrawCall& call) {
    ImageData copy;
    // The copy is completed before the destination is touched, so a failure here leaves the
    // destination's old image as it was.
    if (!CopyImageData(call.mSource->mImage, copy, call.DestNode()->mName)) return false;
    PlaceImage(call.DestNode(), *call.Dest(), std::move(copy));
    return true;
}

// Works field by field, so a display field added to Layer is copied only once it is listed here.
// The alpha flag belongs to the image, which means the destination's new image must already be in
// place.
void CopyDisplayProperties(const Layer& from, Layer& to) {
    to.mVisible = from.mVisible;
    to.mAlpha = from.mAlpha;
    to.mUserA = from.mUserA;
    to.mUserB = from.mUserB;
    to.mX = from.mX;
    to.mY = from.mY;
    to.mXFine = from.mXFine;
    to.mYFine = from.mYFine;
    to.mRuleLevel = from.mRuleLevel;
    to.mRuleVague = from.mRuleVague;
    to.mBlendMode = from.mBlendMode;
    to.mImage.mHasAlpha = from.mImage.mHasAlpha;
    to.mRuleName = from.mRuleName;
    to.mSecondName = from.mSecondName;
    to.mScaleX = from.mScaleX;
    to.mScaleY = from.mScaleY;
    to.mTransformP = from.mTransformP;
    to.mTransformQ = from.mTransformQ;
    to.mTransformU = from.mTransformU;
    to.mTransformV = from.mTransformV;
    to.mTransformW = from.mTransformW;
    to.mModelR = from.mModelR;
    to.mModelS = from.mModelS;
    to.mModelT = from.mModelT;
    to.mSaturation = from.mSaturation;
    to.mTint = from.mTint;
    to.mEffect = from.mEffect;
    to.mEffectLevel = from.mEffectLevel;
}

}  // namespace

int8_t CopyLayerWithProperties(DrawCall& call, const DrawOperation& row) {
    if (call.Dest() == nullptr) return RefuseDrawArgument(101296, row.mSelector);
    // A layer copied onto itself (or onto a node sharing its record) already is the copy.
    if (call.Dest() == call.mSource) return 0;
    if (!CopyWholeImage(call)) return -1;
    Layer& dest = *call.Dest();
    MoveModel(*call.mSource, dest, false);
    CopyDisplayProperties(*call.mSource, dest);
    dest.mImage.mFrames.reset();
    // The properties were copied after PlaceImage and can change the position or visibility, so
    // the area is marked again with the new values.
    MarkAreaInParent(call.DestNode());
    return 0;
}

// Unlike CopyLayerWithProperties, this leaves the destination's position, opacity and other
// display fields alone.
int8_t CopyLayerImage(DrawCall& call, const DrawOperation& row) {
    if (call.Dest() == nullptr) return RefuseDrawArgument(101296, row.mSelector);
    if (call.Dest() == call.mSource) return 0;
    if (!CopyWholeImage(call)) return -1;
    MoveModel(*call.mSource, *call.Dest(), true);
    return 0;
}

int8_t GpuPasteSprite(DrawCall& call, const DrawOperation&) {
    if (!GpuLayersActive() || call.Dest() == nullptr) return 0;
    Layer& dest = *call.Dest();
    if (call.Dest() != call.mSource && !CopyWholeImage(call)) return -1;
    // Only a destination with texture kind 0 is switched to 1; another kind is kept for the paste.
    if (dest.mTextureKind == 0) dest.mTextureKind = 1;
    if (KS_PASTESPRITE(dest, 0, 0, 0, true) != 0) return -1;
    g_RedrawRequest = true;
    return 0;
}

int8_t GpuRender(DrawCall& call, const DrawOperation&) {
    if (!GpuLayersActive() || call.Dest() == nullptr) return 0;
    return static_cast<int8_t>(GetSS(*call.mSource, call.DestNode()));
}

int8_t SwapLayers(DrawCall& call, const DrawOperation& row) {
    if (call.mRectGiven) return RefuseDrawArgument(101281, row.mSelector);
    if (call.Dest() == nullptr) return RefuseDrawArgument(101297, row.mSelector);
    ObjectNode* a = call.mSourceNode;
    ObjectNode* b = call.DestNode();
    if (a == b) return 0;
    Layer& la = *call.mSource;
    Layer& lb = *call.Dest();
    // The areas are marked here with the old positions and again at the end with the new ones, so
    // that both states are covered.
    MarkAreaInParent(a);
    MarkAreaInParent(b);
    // Both keys are read before either node changes, since the first ChangeKey replaces a's key.
    // Keys 10 and 20 end as 20 and 10.
    const int64_t keyA = a->mKey, keyB = b->mKey;
    std::swap(a->mName, b->mName);
    std::swap(a->mNameLength, b->mNameLength);
    // Each node keeps its own kind, so each hash is made again from its new name and that kind.
    a->mHash = NodeHash(a->mName, a->mKind);
    b->mHash = NodeHash(b->mName, b->mKind);
    ChangeKey(a, keyB);
    ChangeKey(b, keyA);
    // A shared record moves with both nodes; its position stays.
    if (&la != &lb) {
        // The position follows the name: after the swap, the node now called A stands where A
        // stood before, but shows the other image.
        std::swap(la.mX, lb.mX);
        std::swap(la.mY, lb.mY);
        // The fine positions follow the whole ones, as every move keeps them.
        std::swap(la.mXFine, lb.mXFine);
        std::swap(la.mYFine, lb.mYFine);
        // Code 1 lets the display state follow the name as well; otherwise each record keeps its
        // own opacity, visibility, rule values and blend mode.
        if (row.mCode == 1) {
            std::swap(la.mVisible, lb.mVisible);
            std::swap(la.mAlpha, lb.mAlpha);
            std::swap(la.mRuleLevel, lb.mRuleLevel);
            std::swap(la.mRuleVague, lb.mRuleVague);
            std::swap(la.mBlendMode, lb.mBlendMode);
        }
    }
    MarkAreaInParent(a);
    MarkAreaInParent(b);
    return 0;
}

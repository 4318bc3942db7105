/*
 * Records what has to be composed again, walking from a changed node towards the root so that the
 * groups above it learn of the change. A layer's dirty count tells whether its rectangle means
 * anything: at 0 the next mark replaces the rectangle, otherwise it widens it. ResetPresentRects
 * brings the counts back to 0 for the next round of marks.
 */
#include "graphics/layers/layer_marks.h"

#include <algorithm>
#include <limits>

#include "graphics/layers/layer.h"
#include "script/object_tree.h"

namespace {

// Grows to the box around both, gaps included: {0, 0, 10, 10} with {20, 5, 30, 8} becomes {0, 0,
// 30, 10}.
void Widen(LayerRect& rect, const LayerRect& with) {
    rect.mLeft = std::min(rect.mLeft, with.mLeft);
    rect.mTop = std::min(rect.mTop, with.mTop);
    rect.mRight = std::max(rect.mRight, with.mRight);
    rect.mBottom = std::max(rect.mBottom, with.mBottom);
}

void CountMark(Layer& layer) {
    // Held at the maximum, as a count that wrapped round to 0 would let the next mark throw the
    // rectangle away.
    if (layer.mDirtyCount < std::numeric_limits<int32_t>::max()) ++layer.mDirtyCount;
}

}  // namespace

void MarkLayerDirty(ObjectNode* node) {
    for (ObjectNode* n = node; n != nullptr; n = n->mParent) {
        Layer* layer = LayerOf(n);
        if (layer == nullptr) return;
        layer->mChanged = 1;
        // The layer's own rectangle in its own coordinates, whatever its place in the parent.
        if (layer->mDirtyCount == 0) layer->mDirtyRect = WholeRect(*layer);
        else Widen(layer->mDirtyRect, WholeRect(*layer));
        layer->mDirty = 1;
        CountMark(*layer);
    }
}

void MarkAreaInParent(ObjectNode* node) {
    for (ObjectNode* n = node; n != nullptr && n->mParent != nullptr; n = n->mParent) {
        Layer* child = LayerOf(n);
        Layer* parent = LayerOf(n->mParent);
        if (child == nullptr || parent == nullptr) return;
        LayerRect rect = RectInParent(*child);
        // A rectangle outside this parent adds nothing to it, yet the walk goes on with the
        // parent's own rectangle one level up.
        if (rect.mLeft >= parent->Width() || rect.mTop >= parent->Height() || rect.mRight < 0 || rect.mBottom < 0)
            continue;
        parent->mChanged = 1;
        if (parent->mDirtyCount == 0) {
            parent->mDirtyRect = rect;
            parent->mDirty = 1;
            // Here the count only says that the rectangle is valid; further marks widen it without
            // counting, unlike in MarkLayerDirty.
            parent->mDirtyCount = 1;
        } else {
            Widen(parent->mDirtyRect, rect);
        }
    }
}

void MarkWholeLayerChanged(Layer& layer) {
    layer.mSizeChanged = 1;
    layer.mDirty = 1;
    layer.mChanged = 1;
    layer.mDirtyRect = WholeRect(layer);
    // Later marks of this presentation widen the whole rectangle instead of replacing it.
    if (layer.mDirtyCount == 0) layer.mDirtyCount = 1;
}

void MarkGroupsChanged(ObjectNode* group) {
    Layer* layer = LayerOf(group);
    if (layer == nullptr) return;
    MarkWholeLayerChanged(*layer);
    for (ObjectNode* child = group->mFirstChild; child != nullptr; child = child->mNext)
        if (child->mKind == kNodeFolder) MarkGroupsChanged(child);
}

void ApplyPendingState(ObjectNode* first) {
    for (ObjectNode* n = first; n != nullptr; n = n->mNext) {
        Layer* layer = LayerOf(n);
        if (layer == nullptr) continue;
        bool changed = false;
        if (layer->mPendingVisibleSet != 0 && layer->mPendingVisible != layer->mVisible) {
            layer->mVisible = layer->mPendingVisible;
            changed = true;
        }
        if (layer->mPendingAlphaSet != 0 && layer->mPendingAlpha != layer->mAlpha) {
            layer->mAlpha = layer->mPendingAlpha;
            changed = true;
        }
        // Needed for a layer that has just been hidden as well, since what lies beneath it must
        // appear.
        if (changed) MarkAreaInParent(n);
        layer->mPendingVisibleSet = 0;
        layer->mPendingAlphaSet = 0;
        if (n->mKind == kNodeFolder) ApplyPendingState(n->mFirstChild);
    }
}

void ResetPresentRects(ObjectNode* first) {
    for (ObjectNode* n = first; n != nullptr; n = n->mNext) {
        Layer* layer = LayerOf(n);
        if (layer == nullptr) continue;
        layer->mDirtyCount = 0;
        layer->mChanged = 0;
        layer->mDirty = 0;
        layer->mPresentRect = kEmptyPresentRect;
        if (n->mKind == kNodeFolder) ResetPresentRects(n->mFirstChild);
    }
}

#include "graphics/layers/layer_compose.h"

#include <algorithm>

#include "graphics/blend_routines.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_lookup.h"
#include "graphics/primitive_table.h"
#include "graphics/rule_weights.h"
#include "graphics/state.h"
#include "script/object_tree.h"
#include "shell/core/error_report.h"
#include "shell/core/worker_pool.h"

namespace {

constexpr int32_t kJobOpaque = 101;
constexpr int32_t kJobOpaqueRule = 102;
constexpr int32_t kJobAlpha = 103;
constexpr int32_t kJobAlphaRule = 104;

// One child's draw: the clipped rows of the source (and of the rule layer at the same place)
// onto the group's rows, one routine call per row.
struct CompositionRows {
    uint8_t* mDst;
    size_t mDstPitch;
    const uint8_t* mSrc;
    const uint8_t* mRule;  // null without a rule; rule rows have the source's pitch
    size_t mSrcPitch;
    BlendRowFn mRoutine;
    int32_t mA;
    int32_t mB;
    size_t mBytes;
};

void RunCompositionRows(WorkerTask& task) {
    const auto& rows = *static_cast<const CompositionRows*>(task.mParams);
    for (int32_t y = task.mRowBegin; y < task.mRowEnd; ++y) {
        size_t row = static_cast<size_t>(y);
        const uint8_t* rule = rows.mRule != nullptr ? rows.mRule + row * rows.mSrcPitch : nullptr;
        rows.mRoutine(rows.mDst + row * rows.mDstPitch, rows.mSrc + row * rows.mSrcPitch, rule, rows.mA, rows.mB,
                      rows.mBytes);
    }
}

bool Contains(const LayerRect& outer, const LayerRect& inner) {
    return outer.mLeft <= inner.mLeft && outer.mTop <= inner.mTop && outer.mRight >= inner.mRight &&
           outer.mBottom >= inner.mBottom;
}

bool RuleActive(const Layer& layer) { return !layer.mRuleName.empty() && layer.mRuleLevel != 256; }

// The topmost child that hides the whole dirty rectangle without blending, or null.
ObjectNode* FindStartChild(const ObjectNode* group, const LayerRect& dirty) {
    for (ObjectNode* child = group->mLastChild; child != nullptr; child = child->mPrev) {
        const Layer* layer = LayerOf(child);
        if (layer == nullptr) continue;
        if (layer->mVisible != 0 && layer->mBlendMode == kBlendNormal && layer->mAlpha == 256 &&
            layer->mImage.mHasAlpha == 0 && !RuleActive(*layer) && Contains(RectInParent(*layer), dirty))
            return child;
    }
    return nullptr;
}

void ClearRect(Layer& group, const LayerRect& rect) {
    const size_t pitch = static_cast<size_t>(group.Width()) * 4;
    const size_t bytes = static_cast<size_t>(rect.mRight - rect.mLeft + 1) * 4;
    uint8_t* base = group.mImage.mPixels.Bytes() + static_cast<size_t>(rect.mLeft) * 4;
    for (int64_t y = rect.mTop; y <= rect.mBottom; ++y) ClearBytes(base + static_cast<size_t>(y) * pitch, bytes);
}

bool Skipped(const Layer& child, const LayerRect& dirty) {
    if (child.mVisible == 0 || child.mAlpha == 0 || child.mTextureKind != 0) return true;
    if (!child.mRuleName.empty() && child.mRuleLevel == 0) return true;
    LayerRect rect = RectInParent(child);
    return rect.mLeft > dirty.mRight || rect.mRight < dirty.mLeft || rect.mTop > dirty.mBottom ||
           rect.mBottom < dirty.mTop;
}

// The rule layer that steers the child's draw: null when it has none or its level is full;
// false after a report.
bool FindRuleLayer(const ObjectNode* childNode, const Layer& child, const Layer*& rule) {
    rule = nullptr;
    if (child.mRuleName.empty()) return true;
    LayerLookup lookup;
    if (!LookUpLayer(child.mRuleName, false, lookup)) return false;
    const Layer* found = LayerOf(lookup.mNode);
    if (found == nullptr || !found->HasPixels() || child.mRuleLevel >= 256) return true;
    if (found->Width() != child.Width() || found->Height() != child.Height()) {
        ReportErrorF(100310, true,
                     {childNode->mName, child.Width(), child.Height(), lookup.mNode->mName, found->Width(),
                      found->Height()});
        return false;
    }
    rule = found;
    return true;
}

// The rule weights of the child's level and vagueness, scaled by its opacity.
void PrepareRuleWeights(const Layer& child) {
    BuildRuleWeights(child.mRuleLevel, child.mRuleVague);
    for (size_t r = 1; r < g_RuleWeightTable.size(); ++r) g_RuleWeightTable[r] = (g_RuleWeightTable[r] * child.mAlpha) >> 8;
}

// Blends the part of the child inside the dirty rectangle into the group. False after a report.
bool DrawChild(Layer& group, const ObjectNode* childNode, const Layer& child, const LayerRect& dirty) {
    const Layer* rule = nullptr;
    if (!FindRuleLayer(childNode, child, rule)) return false;
    if (!child.HasPixels()) return true;
    LayerRect place = RectInParent(child);
    LayerRect clip{std::max(place.mLeft, dirty.mLeft), std::max(place.mTop, dirty.mTop),
                   std::min(place.mRight, dirty.mRight), std::min(place.mBottom, dirty.mBottom)};
    const size_t srcX = static_cast<size_t>(clip.mLeft - place.mLeft);
    const size_t srcY = static_cast<size_t>(clip.mTop - place.mTop);

    CompositionRows rows{};
    rows.mDstPitch = static_cast<size_t>(group.Width()) * 4;
    rows.mDst = group.mImage.mPixels.Bytes() + static_cast<size_t>(clip.mTop) * rows.mDstPitch +
                static_cast<size_t>(clip.mLeft) * 4;
    rows.mSrcPitch = static_cast<size_t>(child.Width()) * 4;
    const size_t srcOffset = srcY * rows.mSrcPitch + srcX * 4;
    rows.mSrc = child.mImage.mPixels.Bytes() + srcOffset;
    rows.mBytes = static_cast<size_t>(clip.mRight - clip.mLeft + 1) * 4;
    const bool alpha = child.mImage.mHasAlpha != 0;
    int32_t job = alpha ? kJobAlpha : kJobOpaque;
    int blendGroup = alpha ? 1 : 0;
    rows.mA = child.mAlpha;
    if (rule != nullptr) {
        PrepareRuleWeights(child);
        rows.mRule = rule->mImage.mPixels.Bytes() + srcOffset;
        rows.mA = child.mRuleLevel;
        rows.mB = child.mRuleVague;
        job = alpha ? kJobAlphaRule : kJobOpaqueRule;
        blendGroup += 2;
    }
    rows.mRoutine = SelectBlendRoutine(blendGroup, child.mBlendMode, child.mAlpha == 256);
    RunWorkerJob(job, static_cast<int32_t>(clip.mBottom - clip.mTop + 1), &rows);
    return true;
}

}  // namespace

int ComposeLayer(ObjectNode* groupNode, bool nested) {
    Layer* group = LayerOf(groupNode);
    if (group == nullptr) return 0;
    group->mImage.mHasAlpha = nested ? 0 : 1;
    if (!group->HasPixels() || group->mDirty == 0) return 0;

    LayerRect& dirty = group->mDirtyRect;
    dirty.mLeft = std::clamp<int64_t>(dirty.mLeft, 0, group->Width() - 1);
    dirty.mRight = std::clamp<int64_t>(dirty.mRight, 0, group->Width() - 1);
    dirty.mTop = std::clamp<int64_t>(dirty.mTop, 0, group->Height() - 1);
    dirty.mBottom = std::clamp<int64_t>(dirty.mBottom, 0, group->Height() - 1);

    const bool empty = dirty.mLeft > dirty.mRight || dirty.mTop > dirty.mBottom;
    LayerRect& present = group->mPresentRect;
    if (group->mSizeChanged != 0) {
        group->mSizeChanged = 0;
        present = WholeRect(*group);
    } else if (!empty) {
        present = {std::min(present.mLeft, dirty.mLeft), std::min(present.mTop, dirty.mTop),
                   std::max(present.mRight, dirty.mRight), std::max(present.mBottom, dirty.mBottom)};
    }
    if (empty) return 0;

    ObjectNode* start = FindStartChild(groupNode, dirty);
    if (start == nullptr) {
        ClearRect(*group, dirty);
        start = groupNode->mFirstChild;
    }
    for (ObjectNode* childNode = start; childNode != nullptr; childNode = childNode->mNext) {
        Layer* child = LayerOf(childNode);
        if (child == nullptr) continue;
        if (childNode->mKind == kNodeFolder && ComposeLayer(childNode, true) != 0) return -1;
        if (Skipped(*child, dirty)) continue;
        if (!DrawChild(*group, childNode, *child, dirty)) return -1;
        child->mDrawn = 1;
    }
    return 0;
}

void RegisterCompositionJobs() {
    for (int32_t job : {kJobOpaque, kJobOpaqueRule, kJobAlpha, kJobAlphaRule}) RegisterWorkerJob(job, &RunCompositionRows);
}

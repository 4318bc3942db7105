#include "graphics/layers/layer_compose.h"

#include <algorithm>
#include <vector>

#include "core/error_report.h"
#include "core/worker_pool.h"
#include "graphics/blend_routines.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_lookup.h"
#include "graphics/primitive_table.h"
#include "graphics/rule_weights.h"
#include "graphics/state.h"
#include "script/object_tree.h"

namespace {

constexpr int32_t kJobOpaque = 101;
constexpr int32_t kJobOpaqueRule = 102;
constexpr int32_t kJobAlpha = 103;
constexpr int32_t kJobAlphaRule = 104;

// About this many bytes of the group's rows are drawn by every child in turn before the next
// rows, so they stay in the processor's cache while the children's rows stream past.
constexpr size_t kBandBytes = 128 * 1024;

// One child's draw into the group: its clipped rows of the source (and of the rule layer at the
// same place) onto the group's rows, one routine call per row. Without a routine the rows are
// cleared.
struct ChildDraw {
    int64_t mTop;  // the first and last row in the group
    int64_t mBottom;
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

// Draws in the order given over the group rows [mTop, mTop + rows): each worker takes a band of
// rows and draws it in slices, every draw of a slice before the next slice. A row's result is
// the same as drawing each child over all its rows in turn.
struct DrawList {
    std::vector<ChildDraw> mDraws;
    int64_t mTop = 0;
    int64_t mBottom = -1;
    int64_t mSliceRows = 1;
    bool mAlpha = false;
};

void RunDrawList(WorkerTask& task) {
    const auto& list = *static_cast<const DrawList*>(task.mParams);
    for (int64_t slice = list.mTop + task.mRowBegin; slice < list.mTop + task.mRowEnd; slice += list.mSliceRows) {
        const int64_t sliceEnd = std::min(slice + list.mSliceRows, list.mTop + task.mRowEnd) - 1;
        for (const ChildDraw& draw : list.mDraws) {
            for (int64_t y = std::max(slice, draw.mTop); y <= std::min(sliceEnd, draw.mBottom); ++y) {
                const auto row = static_cast<size_t>(y - draw.mTop);
                uint8_t* dst = draw.mDst + row * draw.mDstPitch;
                if (draw.mRoutine == nullptr) {
                    ClearBytes(dst, draw.mBytes);
                    continue;
                }
                const uint8_t* rule = draw.mRule != nullptr ? draw.mRule + row * draw.mSrcPitch : nullptr;
                draw.mRoutine(dst, draw.mSrc + row * draw.mSrcPitch, rule, draw.mA, draw.mB, draw.mBytes);
            }
        }
    }
}

void RunDraws(int32_t job, DrawList& list) {
    if (list.mDraws.empty()) return;
    RunWorkerJob(job, static_cast<int32_t>(list.mBottom - list.mTop + 1), &list);
    list.mDraws.clear();
    list.mAlpha = false;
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
        // A texture layer is drawn by the GPU only, so it hides nothing here.
        if (layer->mVisible != 0 && layer->mTextureKind == 0 && layer->mBlendMode == kBlendNormal && layer->mAlpha == 256 &&
            layer->mImage.mHasAlpha == 0 && !RuleActive(*layer) && Contains(RectInParent(*layer), dirty))
            return child;
    }
    return nullptr;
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

// The draw of the part of the child inside the dirty rectangle.
ChildDraw PlaceDraw(Layer& group, const Layer& child, const LayerRect& dirty) {
    const LayerRect place = RectInParent(child);
    const LayerRect clip{std::max(place.mLeft, dirty.mLeft), std::max(place.mTop, dirty.mTop),
                         std::min(place.mRight, dirty.mRight), std::min(place.mBottom, dirty.mBottom)};
    ChildDraw draw{};
    draw.mTop = clip.mTop;
    draw.mBottom = clip.mBottom;
    draw.mDstPitch = static_cast<size_t>(group.Width()) * 4;
    draw.mDst = group.mImage.mPixels.Bytes() + static_cast<size_t>(clip.mTop) * draw.mDstPitch +
                static_cast<size_t>(clip.mLeft) * 4;
    draw.mSrcPitch = static_cast<size_t>(child.Width()) * 4;
    const size_t srcOffset = static_cast<size_t>(clip.mTop - place.mTop) * draw.mSrcPitch +
                             static_cast<size_t>(clip.mLeft - place.mLeft) * 4;
    draw.mSrc = child.mImage.mPixels.Bytes() + srcOffset;
    draw.mBytes = static_cast<size_t>(clip.mRight - clip.mLeft + 1) * 4;
    draw.mA = child.mAlpha;
    return draw;
}

// Adds the child's draw. Without a rule it joins the list (jobs 101 and 103); a rule-steered
// draw needs the weight table for itself, so the list is drawn first and the child alone after
// it (jobs 102 and 104). False after a report.
bool AddChild(Layer& group, const ObjectNode* childNode, const Layer& child, const LayerRect& dirty, DrawList& list) {
    const Layer* rule = nullptr;
    if (!FindRuleLayer(childNode, child, rule)) return false;
    if (!child.HasPixels()) return true;
    ChildDraw draw = PlaceDraw(group, child, dirty);
    const bool alpha = child.mImage.mHasAlpha != 0;
    if (rule == nullptr) {
        draw.mRoutine = SelectBlendRoutine(alpha ? 1 : 0, child.mBlendMode, child.mAlpha == 256);
        list.mDraws.push_back(draw);
        list.mAlpha = list.mAlpha || alpha;
        return true;
    }
    RunDraws(list.mAlpha ? kJobAlpha : kJobOpaque, list);
    PrepareRuleWeights(child);
    draw.mRule = rule->mImage.mPixels.Bytes() + (draw.mSrc - child.mImage.mPixels.Bytes());
    draw.mA = child.mRuleLevel;
    draw.mB = child.mRuleVague;
    draw.mRoutine = SelectBlendRoutine(alpha ? 3 : 2, child.mBlendMode, child.mAlpha == 256);
    list.mDraws.push_back(draw);
    RunDraws(alpha ? kJobAlphaRule : kJobOpaqueRule, list);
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

    DrawList list;
    list.mTop = dirty.mTop;
    list.mBottom = dirty.mBottom;
    list.mSliceRows = std::max<int64_t>(1, static_cast<int64_t>(kBandBytes / (static_cast<size_t>(dirty.mRight - dirty.mLeft + 1) * 4)));
    ObjectNode* start = FindStartChild(groupNode, dirty);
    if (start == nullptr) {
        // Nothing hides the whole rectangle: it starts transparent black.
        ChildDraw clear{};
        clear.mTop = dirty.mTop;
        clear.mBottom = dirty.mBottom;
        clear.mDstPitch = static_cast<size_t>(group->Width()) * 4;
        clear.mDst = group->mImage.mPixels.Bytes() + static_cast<size_t>(dirty.mTop) * clear.mDstPitch +
                     static_cast<size_t>(dirty.mLeft) * 4;
        clear.mBytes = static_cast<size_t>(dirty.mRight - dirty.mLeft + 1) * 4;
        list.mDraws.push_back(clear);
        start = groupNode->mFirstChild;
    }
    for (ObjectNode* childNode = start; childNode != nullptr; childNode = childNode->mNext) {
        Layer* child = LayerOf(childNode);
        if (child == nullptr) continue;
        // A child group is complete before this group's draws that use it run.
        if (childNode->mKind == kNodeFolder && ComposeLayer(childNode, true) != 0) return -1;
        if (Skipped(*child, dirty)) continue;
        if (!AddChild(*group, childNode, *child, dirty, list)) return -1;
        child->mDrawn = 1;
    }
    RunDraws(list.mAlpha ? kJobAlpha : kJobOpaque, list);
    return 0;
}

void RegisterCompositionJobs() {
    for (int32_t job : {kJobOpaque, kJobOpaqueRule, kJobAlpha, kJobAlphaRule}) RegisterWorkerJob(job, &RunDrawList);
}

#include <limits>
#include <string>

#include "common/cp932.h"
#include "core/error_report.h"
#include "graphics/gpu/gpu_layer_drawing.h"
#include "graphics/gpu/state.h"
#include "graphics/gpu/texture_tiles.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_commands.h"
#include "graphics/layers/layer_group.h"
#include "graphics/layers/layer_image.h"
#include "graphics/layers/layer_lookup.h"
#include "graphics/layers/layer_marks.h"
#include "script/argument_fetch.h"
#include "script/assignment_operators.h"
#include "script/command_table.h"
#include "script/object_tree.h"
#include "script/state.h"
#include "script/truncate.h"
#include "window/state.h"

namespace {

constexpr uint32_t kSlot = 1;

// Argument ids of LAYER_SET. Ids 11, 12 and 14 (GPU textures and a GPU frame at once) act only
// while layers are drawn on the GPU.
enum : uint32_t {
    kPath = 0,
    kIndex = 1,
    kVisible = 2,
    kAlpha = 3,
    kX = 4,
    kY = 5,
    kKey = 6,
    kWidth = 7,
    kHeight = 8,
    kTextureSlot = 11,
    kTexture = 12,
    kCapture = 13,
    kRender = 14,
    kXFine = 15,
    kYFine = 16,
    kScaleX = 17,
    kScaleY = 18,
    kTransformU = 19,
    kTransformV = 20,
    kTransformW = 21,
    kTransformP = 22,
    kTransformQ = 23,
    kModelR = 24,
    kModelS = 25,
    kModelT = 26,
    kSaturation = 27,
    kTint = 28,
    kEffect = 29,
    kSecondName = 30,
    kEffectLevel = 31,
    kOption = 32,
    kFile = 33,
    kShare = 34,
    kMask = 35,
    kRuleLevel = 37,
    kRule = 38,
    kRuleIndex = 39,
    kRuleVague = 40,
    kBlend = 41,
    kUserA = 43,
    kUserB = 44,
};

// The largest tile LAYER_SET asks for.
constexpr int32_t kTileSize = 512;

constexpr int64_t kMaxKey = std::numeric_limits<int64_t>::max();

bool Given(uint32_t id) { return ArgGiven(id) != 0; }

// The argument applied to the old value by its operator: set, add, subtract, multiply,
// divide (a zero divisor keeps the old value); any other operator sets.
int64_t Operated(uint32_t id, int64_t old) {
    const uint8_t op = ArgOperator(id);
    if (op < 1 || op > 4) return ArgInt(id);
    ApplyIntOperator(op, old, ArgInt(id));
    return old;
}

// The same kept within lo..hi: add only above, subtract only below, multiply and divide both;
// a set is left to the argument's range check.
int64_t OperatedWithin(uint32_t id, int64_t old, int64_t lo, int64_t hi) {
    const int64_t value = Operated(id, old);
    switch (ArgOperator(id)) {
        case 1: return value > hi ? hi : value;
        case 2: return value < lo ? lo : value;
        case 3:
        case 4: return value < lo ? lo : (value > hi ? hi : value);
        default: return value;
    }
}

// Whether any member got a different value.
struct Changes {
    bool mAny = false;

    template <typename T, typename V>
    void Set(T& member, const V& value) {
        const T converted = static_cast<T>(value);
        if (member == converted) return;
        member = converted;
        mAny = true;
    }
};

// The record a new layer shares (argument 34); null after 101250.
Layer* SharedLayer() {
    LayerLookup lookup;
    if (!LookUpLayer(ArgString(kShare), false, lookup)) return nullptr;
    Layer* layer = LayerOf(lookup.mNode);
    if (layer == nullptr) ReportErrorAtF(101250, true, {CommandName(kSlot), lookup.mPath});
    return layer;
}

// The node that does not exist yet. -1 after a report; 0 with `node` null when the
// command ends without creating one.
int8_t CreateMissingLayer(const LayerLookup& lookup, bool keyKnown, int64_t key, ObjectNode*& node) {
    node = nullptr;
    const bool file = Given(kFile), share = Given(kShare);
    if (lookup.mGroup) {
        if (file || share) return Refuse(101280);
        if (!Given(kWidth) || !Given(kHeight) || !keyKnown) return 0;
        node = CreateGroupLayer(lookup.mParent, lookup.mPath, static_cast<int32_t>(ArgInt(kWidth)),
                                static_cast<int32_t>(ArgInt(kHeight)), key);
        return node != nullptr ? 0 : -1;
    }
    if (!file && !share) {
        if (g_OptionFlags[kSlot] == 0) return 0;
        return Refuse(101230, {CommandName(kSlot), lookup.mPath});
    }
    if (!keyKnown) {
        return Refuse(100240, {CommandName(kSlot)});
    }
    // The shared layer is found before the node is made, so a missing one leaves no empty node.
    Layer* shared = file ? nullptr : SharedLayer();
    if (!file && shared == nullptr) return -1;
    node = CreateNode(lookup.mParent, LastComponent(lookup.mPath), key, kNodeObject);
    if (shared != nullptr) {
        ShareLayerRecord(node, shared);
    } else if (CreateLayerRecord(node) == nullptr) {
        DiscardNode(node);
        node = nullptr;
        return -1;
    }
    return 0;
}

// Argument 6: the node's new key, re-sorted among its siblings. True when its place changed.
bool Resort(ObjectNode* node, int64_t key) {
    const ObjectNode* prev = node->mPrev;
    const ObjectNode* next = node->mNext;
    const int64_t old = node->mKey;
    ChangeKey(node, key);
    return node->mKey != old || node->mPrev != prev || node->mNext != next;
}

// Argument 35: a mask of another size ends the command and the run.
int8_t ApplyMaskArgument(Layer& layer, Changes& changes) {
    LayerLookup lookup;
    if (!LookUpLayer(ArgString(kMask), false, lookup)) return -1;
    const Layer* mask = LayerOf(lookup.mNode);
    if (mask == nullptr) return 0;
    if (!ApplyMask(layer, *mask)) {
        ShowMessageBox({}, Utf8ToCp932("レイヤ画像とマスクレイヤ画像のサイズが異なります。"));
        QuitAfterFailure();
        return -1;
    }
    changes.mAny = true;
    return 0;
}

// A whole-pixel position (arguments 4, 5) makes the fine one 100 times it; a fine
// position (15, 16) makes the whole one its hundredth. The old place is marked before the move.
void Move(ObjectNode* node, bool group, uint32_t id, bool fine, int64_t& position, int64_t& other, Changes& changes) {
    if (!Given(id)) return;
    const int64_t value = Operated(id, position);
    if (value == position) return;
    if (group) MarkLayerDirty(node);
    else MarkAreaInParent(node);
    position = value;
    other = fine ? value / 100 : WrappingMul(value, 100);
    changes.mAny = true;
}

// Arguments 17 to 26 and 28 to 32, in that order.
int8_t SetRenderValues(Layer& layer, Changes& changes) {
    auto operated = [&](uint32_t id, int64_t& member) {
        if (Given(id)) changes.Set(member, Operated(id, member));
    };
    // The three transform values are reals holding whole hundredths.
    auto transform = [&](uint32_t id, float& member) {
        if (Given(id)) changes.Set(member, static_cast<float>(Operated(id, TruncateToInt64(member))));
    };
    operated(kScaleX, layer.mScaleX);
    operated(kScaleY, layer.mScaleY);
    transform(kTransformU, layer.mTransformU);
    transform(kTransformV, layer.mTransformV);
    transform(kTransformW, layer.mTransformW);
    operated(kTransformP, layer.mTransformP);
    operated(kTransformQ, layer.mTransformQ);
    operated(kModelR, layer.mModelR);
    operated(kModelS, layer.mModelS);
    operated(kModelT, layer.mModelT);
    if (Given(kTint)) changes.Set(layer.mTint, OperatedWithin(kTint, layer.mTint, 0, 0x1000000));
    if (Given(kEffect)) changes.Set(layer.mEffect, static_cast<uint8_t>(ArgInt(kEffect)));
    if (Given(kSecondName)) {
        std::string_view name = ArgString(kSecondName);
        if (!LayerNameFits(name)) return -1;
        changes.Set(layer.mSecondName, name);
    }
    if (Given(kEffectLevel)) changes.Set(layer.mEffectLevel, OperatedWithin(kEffectLevel, layer.mEffectLevel, 0, 256));
    if (Given(kOption)) changes.Set(layer.mOption, OperatedWithin(kOption, layer.mOption, 0, 1));
    return 0;
}

// Arguments 11 and 12: the layer's image as GPU textures.
int8_t MakeTextureImage(Layer& layer) {
    if (!Given(kTexture) || ArgInt(kTexture) != 1 || !GpuLayersActive()) return 0;
    if (layer.mTextureKind == 0) layer.mTextureKind = 1;
    const auto slot = static_cast<int32_t>(Given(kTextureSlot) ? ArgInt(kTextureSlot) - 1 : 0);
    return KS_PASTESPRITE(layer, slot, kTileSize, kTileSize, false) == 0 ? 0 : -1;
}

// Argument 14: pending state everywhere, then a GPU frame now; the read-back layer's new
// picture is composed at the next frame.
void RenderNow() {
    if (!GpuLayersActive() || g_LayerRoot == nullptr) return;
    ApplyPendingState(g_LayerRoot);
    DrawGpuFrame();
    if (g_WindowRecords[0].mScreenLayer != nullptr) MarkGroupsChanged(g_WindowRecords[0].mScreenLayer);
}

}  // namespace

int8_t LayerSetCommand() {
    if (FetchArguments(kSlot) != 0) return -1;
    const bool indexed = Given(kIndex);
    LayerLookup lookup;
    if (!LookUpLayer(IndexedLayerName(ArgString(kPath), indexed, ArgInt(kIndex)), !indexed, lookup)) return -1;
    const bool group = lookup.mGroup;
    ObjectNode* node = lookup.mNode;
    Changes changes;

    // The key, and the node when it does not exist yet.
    bool keyKnown = indexed;
    int64_t key = indexed ? ArgInt(kIndex) : 0;
    if (Given(kKey)) {
        key = OperatedWithin(kKey, node != nullptr ? node->mKey : 1, 1, kMaxKey);
        keyKnown = true;
        if (node != nullptr && Resort(node, key)) changes.mAny = true;
    }
    if (node == nullptr) {
        if (CreateMissingLayer(lookup, keyKnown, key, node) != 0) return -1;
        if (node == nullptr) return 0;
        changes.mAny = true;
    }
    Layer* layer = LayerOf(node);
    if (layer == nullptr) return 0;

    // The saturation comes before any load, as loading a character model reads it.
    if (Given(kSaturation)) changes.Set(layer->mSaturation, OperatedWithin(kSaturation, layer->mSaturation, 0, 256));
    if (Given(kFile)) {
        if (group) return Refuse(101280);
        MarkAreaInParent(node);
        if (LoadLayerImage(*layer, ArgString(kFile)) != 0) {
            QuitAfterFailure();
            return -1;
        }
        changes.mAny = true;
    }
    if (Given(kMask) && ApplyMaskArgument(*layer, changes) != 0) return -1;
    if (Given(kRule)) {
        std::string rule = IndexedLayerName(ArgString(kRule), Given(kRuleIndex), ArgInt(kRuleIndex));
        if (!LayerNameFits(rule)) return -1;
        changes.Set(layer->mRuleName, rule);
    }
    if (Given(kVisible)) {
        layer->mPendingVisible = static_cast<uint8_t>(ArgInt(kVisible));
        layer->mPendingVisibleSet = 1;
    }
    if (Given(kAlpha)) {
        layer->mPendingAlpha = static_cast<int16_t>(OperatedWithin(kAlpha, layer->mAlpha, 0, 256));
        layer->mPendingAlphaSet = 1;
    }
    Move(node, group, kX, false, layer->mX, layer->mXFine, changes);
    Move(node, group, kXFine, true, layer->mXFine, layer->mX, changes);
    Move(node, group, kY, false, layer->mY, layer->mYFine, changes);
    Move(node, group, kYFine, true, layer->mYFine, layer->mY, changes);

    // A new size: a group is composed again at once; a plain layer keeps its image's top left.
    const bool widthGiven = Given(kWidth), heightGiven = Given(kHeight);
    const auto width = static_cast<int32_t>(ArgInt(kWidth)), height = static_cast<int32_t>(ArgInt(kHeight));
    if (group) {
        if (widthGiven) {
            if (SetGroupSize(node, *layer, width, layer->Height(), lookup.mPath) != 0) return -1;
            changes.mAny = true;
        }
        if (heightGiven) {
            if (SetGroupSize(node, *layer, layer->Width(), height, lookup.mPath) != 0) return -1;
            changes.mAny = true;
        }
    } else if (widthGiven || heightGiven) {
        if (!widthGiven || !heightGiven) return Refuse(100243);
        if (!Given(kFile)) return Refuse(100244);
        if (ResizeLayerImage(node, *layer, width, height) != 0) return -1;
        changes.mAny = true;
    }

    if (Given(kRuleLevel)) changes.Set(layer->mRuleLevel, OperatedWithin(kRuleLevel, layer->mRuleLevel, 0, 256));
    if (Given(kRuleVague)) changes.Set(layer->mRuleVague, ArgInt(kRuleVague));
    if (Given(kBlend)) changes.Set(layer->mBlendMode, ArgInt(kBlend));
    if (MakeTextureImage(*layer) != 0) return -1;
    if (Given(kCapture) && ArgInt(kCapture) == 1) g_ReadbackLayer = layer;
    if (Given(kCapture) && ArgInt(kCapture) == 0) g_ReadbackLayer = nullptr;
    if (SetRenderValues(*layer, changes) != 0) return -1;
    if (Given(kRender)) RenderNow();
    // The user values are the script's own and never cause a redraw.
    if (Given(kUserA)) layer->mUserA = Operated(kUserA, layer->mUserA);
    if (Given(kUserB)) layer->mUserB = Operated(kUserB, layer->mUserB);

    if (changes.mAny) {
        g_RedrawRequest = true;
        MarkAreaInParent(node);
    }
    return 0;
}

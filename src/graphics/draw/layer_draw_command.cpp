/*
 * Turns the arguments of the layer drawing command into one DrawCall and runs the chosen operation
 * on it. RunCommand finds the source, composes it first if it is a group, resolves the further
 * layers, evaluates the two raw values and computes the rectangle, in that order. Operations then
 * read their input from the DrawCall and use the two refusing functions below to report a bad
 * value or argument.
 */
#include "graphics/draw/layer_draw_command.h"

#include <algorithm>
#include <span>
#include <string>

#include "core/error_report.h"
#include "graphics/draw/draw_call.h"
#include "graphics/draw/draw_operation_table.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_compose.h"
#include "graphics/layers/layer_lookup.h"
#include "graphics/layers/layer_marks.h"
#include "graphics/text_links.h"
#include "script/argument_fetch.h"
#include "script/command_table.h"
#include "script/expression.h"
#include "script/object_tree.h"
#include "script/state.h"

namespace {

bool Given(uint32_t id) { return ArgGiven(id) != 0; }

// The index argument's id lies a fixed distance after the path's id, so the same code serves the
// source and the extra layers.
std::string PathOf(uint32_t pathId) {
    const uint32_t indexId = pathId + kDrawSourceIndex;
    return IndexedLayerName(ArgString(pathId), Given(indexId), ArgInt(indexId));
}

// The extra layer of argument `id` (1..3), created as a plain layer with key 1 when it does not
// exist. False after a report.
bool ResolveExtra(DrawCall& call, uint32_t id) {
    LayerLookup lookup;
    if (!LookUpLayer(PathOf(id), !Given(id + kDrawSourceIndex), lookup)) return false;
    if (lookup.mGroup) {
        ReportErrorAtF(101291, true, {CommandName(kSlotLayerDraw), lookup.mPath});
        return false;
    }
    ObjectNode* node = lookup.mNode;
    if (node == nullptr) node = CreateNode(lookup.mParent, LastComponent(lookup.mPath), 1, kNodeObject);
    Layer* layer = LayerOf(node);
    if (layer == nullptr && (layer = CreateLayerRecord(node)) == nullptr) {
        // Only a node created by this call is discarded when its record cannot be made; a node
        // that was already there stays.
        if (lookup.mNode == nullptr) DiscardNode(node);
        return false;
    }
    MarkAreaInParent(node);
    // Ids count from 1 and the arrays from 0, so the layer of argument 2 is mExtras[1].
    call.mExtraNodes[id - 1] = node;
    call.mExtras[id - 1] = layer;
    return true;
}

// A raw value argument evaluated now; 0 when not given. False after a report.
bool EvalValue(uint32_t id, int64_t& out) {
    out = 0;
    if (!Given(id)) return true;
    std::span<const uint8_t> raw = ArgRaw(id);
    return EvalInt(ArgType(id), raw.data(), raw.size(), out);
}

// The rectangle as given (the source's edges by default), the same kept inside the image for
// the filters, the hundredths and the target size.
void ComputeRectangle(DrawCall& call) {
    const int64_t width = call.mSource->Width(), height = call.mSource->Height();
    call.mRectGiven = Given(kDrawX1) || Given(kDrawY1) || Given(kDrawX2) || Given(kDrawY2);
    call.mX1 = Given(kDrawX1) ? ArgInt(kDrawX1) : 0;
    call.mY1 = Given(kDrawY1) ? ArgInt(kDrawY1) : 0;
    call.mX2 = Given(kDrawX2) ? ArgInt(kDrawX2) : width - 1;
    call.mY2 = Given(kDrawY2) ? ArgInt(kDrawY2) : height - 1;

    // The upper limit is held at 0 or more because std::clamp is undefined when its high bound is
    // below its low one, as it would be for a width of 0. On a 100-wide image, x1 = -5 and x2 =
    // 200 become 0 and 99.
    const int64_t x1 = std::clamp<int64_t>(call.mX1, 0, std::max<int64_t>(width - 1, 0));
    const int64_t y1 = std::clamp<int64_t>(call.mY1, 0, std::max<int64_t>(height - 1, 0));
    const int64_t x2 = std::clamp<int64_t>(call.mX2, 0, std::max<int64_t>(width - 1, 0));
    const int64_t y2 = std::clamp<int64_t>(call.mY2, 0, std::max<int64_t>(height - 1, 0));
    call.mClamped = {static_cast<int32_t>(x1), static_cast<int32_t>(y1), static_cast<int32_t>(x2),
                     static_cast<int32_t>(y2)};
    // A rectangle whose corners cross once kept inside the image selects no pixel.
    call.mClampedEmpty = x2 < x1 || y2 < y1;

    // The order here must match the fine argument ids, which are taken as consecutive from
    // kDrawX1Fine. Without a fine value, x1 = 12 becomes 1200; WrappingMul keeps a huge number
    // from being a signed overflow.
    const int64_t whole[4] = {call.mX1, call.mY1, call.mX2, call.mY2};
    for (uint32_t i = 0; i < 4; ++i)
        call.mFine[i] = Given(kDrawX1Fine + i) ? ArgInt(kDrawX1Fine + i) : WrappingMul(whole[i], 100);
    const int64_t fineWidth = Given(kDrawWidthFine) ? ArgInt(kDrawWidthFine) : WrappingMul(ArgInt(kDrawWidth), 100);
    const int64_t fineHeight =
        Given(kDrawWidthFine + 1) ? ArgInt(kDrawWidthFine + 1) : WrappingMul(ArgInt(kDrawHeight), 100);
    // Division drops the hundredths: a fine width of 12345 gives 123 pixels.
    call.mTargetWidth = fineWidth / 100;
    call.mTargetHeight = fineHeight / 100;
}

int8_t RunCommand() {
    if (FetchArguments(kSlotLayerDraw) != 0) return -1;
    DrawCall call;
    LayerLookup source;
    if (!LookUpLayer(PathOf(kDrawSource), !Given(kDrawSourceIndex), source)) return -1;
    call.mSourceNode = source.mNode;
    call.mSource = LayerOf(source.mNode);
    // A source without a layer record ends the command quietly with 0, and none of the further
    // layers is created.
    if (call.mSource == nullptr) return 0;
    // A group is drawn from what its children show now.
    if (source.mGroup) {
        MarkLayerDirty(source.mNode);
        ApplyPendingState(g_LayerRoot);
        if (ComposeLayer(source.mNode, source.mNode->mParent != g_LayerRoot) != 0) return -1;
    }
    // Layers that are missing but named are created here, before the operation has checked its own
    // arguments. Those not given are left for each operation to test.
    for (uint32_t id = kDrawDest; id <= kDrawExtra3; ++id)
        if (Given(id) && !ResolveExtra(call, id)) return -1;
    if (!EvalValue(kDrawValue, call.mValue) || !EvalValue(kDrawValue2, call.mSecond)) return -1;
    ComputeRectangle(call);
    return RunDrawOperation(call);
}

}  // namespace

// Returns -1 after reporting, so an operation can refuse and leave in a single return statement.
int8_t RefuseDrawValue(uint32_t id, int64_t value, int64_t lo, int64_t hi) {
    ReportErrorAtF(101000, true,
                   {CommandName(kSlotLayerDraw), ArgumentName(kSlotLayerDraw, id), static_cast<long long>(value),
                    static_cast<long long>(lo), static_cast<long long>(hi)});
    return -1;
}

int8_t RefuseDrawArgument(int32_t number, uint32_t id) {
    return Refuse(number, {CommandName(kSlotLayerDraw), ArgumentName(kSlotLayerDraw, id)});
}

int8_t LayerDrawCommand() {
    // The result is held back so that the reset below also runs after each early return in
    // RunCommand, failures included.
    const int8_t result = RunCommand();
    // The font slot of argument 62 serves this call only.
    LayerText().mSelectFontSlot(0);
    return result;
}

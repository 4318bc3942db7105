/*
 * Answers one script question about one layer per call. The command fetches its arguments, looks
 * the layer up, and lets the first given selector in a fixed table compute an answer, which then
 * goes to the target variable as a number or a text. A missing layer writes an empty target
 * instead. The selectors only read the layer, and most ignore the value of their own argument;
 * those that need a point or a side code take it from two shared arguments.
 */
#include <algorithm>
#include <string>

#include "core/error_report.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_commands.h"
#include "graphics/layers/layer_lookup.h"
#include "graphics/layers/layer_pixel_query.h"
#include "script/argument_fetch.h"
#include "script/command_table.h"
#include "script/current_command.h"
#include "script/object_tree.h"
#include "script/variable_store.h"
#include "window/state.h"

namespace {

constexpr uint32_t kSlot = 4;

// Argument ids of LAYER_GET; ids 2 to 29 are the selectors.
enum : uint32_t {
    kPath = 0,
    kIndex = 1,
    kExists = 2,
    kVisible = 3,
    kAlpha = 4,
    kX = 5,
    kY = 6,
    kKey = 7,
    // Id 8 has no name here and no row in kSelectors, so it never decides the answer.
    kRuleLevel = 9,
    kRuleName = 10,
    kRuleVague = 11,
    kBlend = 12,
    kWidth = 13,
    kHeight = 14,
    kXFine = 15,
    kYFine = 16,
    kScaleX = 17,
    kScaleY = 18,
    kModelR = 19,
    kModelS = 20,
    kModelT = 21,
    kTextureKind = 22,
    kPointColor = 23,
    kPointAlpha = 24,
    kPointPixel = 25,
    kPixelColor = 26,
    kBounds = 27,
    kUserA = 28,
    kUserB = 29,
    kTarget = 30,
    // Ids 31 and 32 depend on the selector: a point for ids 23 to 26, while id 27 reads only id
    // 31, as a side code.
    kAtX = 31,
    kAtY = 32,
};

bool Given(uint32_t id) { return ArgGiven(id) != 0; }

// What a selector answers: a number, or the rule name as a text, or nothing after a report.
struct Answer {
    int64_t mNumber = 0;
    // Borrowed from the layer's own string, so it must be written out before the layer changes or
    // goes away.
    const std::string* mText = nullptr;
    bool mFailed = false;
};

Answer Number(int64_t value) { return Answer{value, nullptr, false}; }

// The byte members are read as signed bytes.
Answer SignedByte(uint8_t value) { return Number(static_cast<int8_t>(value)); }

// Ids 23 to 25: the argument's value picks the window, whose pointer is the point unless ids
// 31 and 32 give one.
Answer PointOnWindow(uint32_t id, const ObjectNode& node, const Layer& layer, PixelForm form) {
    // Out-of-range window numbers are pulled to the nearest window: -5 reads window 0, and
    // kWindowCount reads the last one.
    const WindowRecord& window = g_WindowRecords[static_cast<size_t>(std::clamp<int64_t>(ArgInt(id), 0, kWindowCount - 1))];
    // Each coordinate falls back on its own, so giving only id 31 combines that x with the
    // pointer's y.
    const int64_t x = Given(kAtX) ? ArgInt(kAtX) : window.mMouseX;
    const int64_t y = Given(kAtY) ? ArgInt(kAtY) : window.mMouseY;
    // Outside the window's game screen nothing is hit, even where the layer reaches.
    if (x < 0 || y < 0 || x >= window.mWidth || y >= window.mHeight) return Number(-1);
    // A miss is -1 here too. In the kWhole form an opaque white pixel (0xFFFFFFFF read as signed)
    // also gives -1, so that form alone cannot tell the two apart.
    return Number(LayerPixelOnScreen(node, layer, x, y, form));
}

Answer PixelOfLayer(const ObjectNode&, const Layer& layer) {
    // Unlike ids 23 to 25 there is no pointer to fall back on, because the point is in the layer's
    // own image. Both coordinates are required, and the failed answer makes the command return -1
    // without writing the target.
    if (!Given(kAtX) || !Given(kAtY)) {
        ReportErrorAtF(101295, true, {CommandName(kSlot), ArgumentName(kSlot, kPixelColor)});
        return Answer{0, nullptr, true};
    }
    return Number(LayerPixel(layer, ArgInt(kAtX), ArgInt(kAtY), PixelForm::kColor));
}

// Id 27 with the side code in id 31: 1 top, 2 bottom, 3 left, 4 right; any other code 0.
Answer BoundsSide(const ObjectNode&, const Layer& layer) {
    const int64_t side = ArgInt(kAtX);
    if (side < 1 || side > 4) return Number(0);
    // The pixels are scanned only after the side code has proved valid. A layer with no visible
    // pixel gives -1 for each of the four sides.
    const LayerRect box = VisibleBounds(layer);
    const int64_t sides[] = {box.mTop, box.mBottom, box.mLeft, box.mRight};
    // The array follows the order of the codes: side 3 reads index 2, the left edge.
    return Number(sides[side - 1]);
}

using Selector = Answer (*)(const ObjectNode& node, const Layer& layer);

// One row ties an argument id to the function that answers it. A new selector needs an id in the
// enum and a row here, and the row's position sets its priority.
struct SelectorEntry {
    uint32_t mId;
    Selector mRead;
};

// In the order the command looks for them: the first one given decides.
constexpr SelectorEntry kSelectors[] = {
    {kExists, [](const ObjectNode&, const Layer&) { return Number(1); }},
    {kVisible, [](const ObjectNode&, const Layer& l) { return SignedByte(l.mVisible); }},
    {kAlpha, [](const ObjectNode&, const Layer& l) { return Number(l.mAlpha); }},
    {kRuleLevel, [](const ObjectNode&, const Layer& l) { return Number(l.mRuleLevel); }},
    {kRuleName, [](const ObjectNode&, const Layer& l) { return Answer{0, &l.mRuleName, false}; }},
    {kRuleVague, [](const ObjectNode&, const Layer& l) { return Number(l.mRuleVague); }},
    {kX, [](const ObjectNode&, const Layer& l) { return Number(l.mX); }},
    {kY, [](const ObjectNode&, const Layer& l) { return Number(l.mY); }},
    {kKey, [](const ObjectNode& n, const Layer&) { return Number(n.mKey); }},
    {kBlend, [](const ObjectNode&, const Layer& l) { return SignedByte(l.mBlendMode); }},
    {kWidth, [](const ObjectNode&, const Layer& l) { return Number(l.Width()); }},
    {kHeight, [](const ObjectNode&, const Layer& l) { return Number(l.Height()); }},
    {kXFine, [](const ObjectNode&, const Layer& l) { return Number(l.mXFine); }},
    {kYFine, [](const ObjectNode&, const Layer& l) { return Number(l.mYFine); }},
    {kScaleX, [](const ObjectNode&, const Layer& l) { return Number(l.mScaleX); }},
    {kScaleY, [](const ObjectNode&, const Layer& l) { return Number(l.mScaleY); }},
    {kModelR, [](const ObjectNode&, const Layer& l) { return Number(l.mModelR); }},
    {kModelS, [](const ObjectNode&, const Layer& l) { return Number(l.mModelS); }},
    {kModelT, [](const ObjectNode&, const Layer& l) { return Number(l.mModelT); }},
    {kTextureKind, [](const ObjectNode&, const Layer& l) { return SignedByte(l.mTextureKind); }},
    {kPointColor, [](const ObjectNode& n, const Layer& l) { return PointOnWindow(kPointColor, n, l, PixelForm::kColor); }},
    {kPointAlpha, [](const ObjectNode& n, const Layer& l) { return PointOnWindow(kPointAlpha, n, l, PixelForm::kAlpha); }},
    {kPointPixel, [](const ObjectNode& n, const Layer& l) { return PointOnWindow(kPointPixel, n, l, PixelForm::kWhole); }},
    {kPixelColor, &PixelOfLayer},
    {kBounds, &BoundsSide},
    {kUserA, [](const ObjectNode&, const Layer& l) { return Number(l.mUserA); }},
    {kUserB, [](const ObjectNode&, const Layer& l) { return Number(l.mUserB); }},
};

// The answer when no selector is given.
Answer NoSelector(const ObjectNode&, const Layer&) { return Number(0); }

// Walks the table, not the ids, so the table order settles a call with several selectors: with
// both kX and kAlpha given, kAlpha answers because its row comes first. There is always a function
// to call, as NoSelector stands in when nothing matches.
Selector ChosenSelector() {
    for (const SelectorEntry& entry : kSelectors)
        if (Given(entry.mId)) return entry.mRead;
    return &NoSelector;
}

}  // namespace

int8_t LayerGetCommand() {
    if (FetchArguments(kSlot) != 0) return -1;
    const ArgumentTarget target = ArgTarget(kTarget);
    LayerLookup lookup;
    // Groups are allowed even with an index, unlike in the delete command. Only a name that cannot
    // be resolved ends here; a name that resolves to no layer goes on to the null check below.
    if (!LookUpLayer(IndexedLayerName(ArgString(kPath), Given(kIndex), ArgInt(kIndex)), true, lookup)) return -1;
    const Layer* layer = LayerOf(lookup.mNode);
    // A missing layer is an answer, not an error: scripts ask id 2 exactly to learn this.
    if (layer == nullptr) {
        WriteEmptyTarget(target);
        return 0;
    }
    const Answer answer = ChosenSelector()(*lookup.mNode, *layer);
    // The selector has already reported its error, so the target variable keeps its value.
    if (answer.mFailed) return -1;
    // A non-null text decides the kind of write, so an empty rule name is still written as a
    // string and not as the number 0.
    if (answer.mText != nullptr)
        WriteString(target.mVariable, target.mElement, answer.mText->data(), answer.mText->size());
    else
        WriteNumberTarget(target, answer.mNumber);
    return 0;
}

/*
 * Maps the selectors of a LAYER_DRAW call to the functions that carry them out. RunDrawOperation
 * walks the table from the top, and the first row whose selector is given runs and supplies the
 * result; the text row alone lets the walk go on. Rows that share a function differ in the data
 * they carry, which the function receives along with the call.
 */
#include "graphics/draw/draw_operation_table.h"

#include "graphics/draw/draw_call.h"
#include "graphics/draw/layer_canvas.h"
#include "graphics/draw/layer_copy_swap.h"
#include "graphics/draw/layer_filters.h"
#include "graphics/draw/layer_paste.h"
#include "graphics/draw/layer_text_draw.h"
#include "graphics/effects/image_effects.h"
#include "script/argument_fetch.h"

namespace {

// The text row runs outside the table walk (see RunDrawOperation); its entry keeps its place.
int8_t TextRow(DrawCall& call, const DrawOperation&) {
    DrawLayerText(call);
    return 0;
}

constexpr int64_t kAny = -1;
constexpr int64_t kColourMax = 0xFFFFFF;

// Order decides between selectors given together, and it is not numeric throughout: 52 stands
// before 50, and 61 before 57. With 24 and 31 both given, ScaleLayer runs and FilterLayer does
// not. Moving a row therefore changes what such a call does.
constexpr DrawOperation kOperations[] = {
    {24, &ScaleLayer, 10, kAny, 0},
    {25, &ScaleLayer, 20, kAny, 0},
    {26, &ScaleLayer, 30, kAny, 0},
    {27, &ScaleLayer, 40, kAny, 0},
    {28, &ScaleLayer, 50, kAny, 0},
    {29, &RotateLayer, 10, kAny, 101282},
    {31, &FilterLayer, kEffectSaturation, 256, 0},
    {32, &FilterLayer, kEffectTone, kColourMax, 0},
    {33, &FilterLayer, kEffectSepia, kColourMax, 0},
    {42, &FilterLayer, kEffectBrightness, 256, 0},
    {43, &ThresholdLayer, kEffectThreshold, 256, 0},
    {44, &FilterLayer, kEffectFlip, 1, 0},
    {45, &FilterLayer, kEffectMirror, 1, 0},
    {46, &FilterLayer, kEffectMosaic, 256, 101283},
    {47, &FilterLayer, kEffectBoxBlur, 256, 0},
    {48, &FilterLayer, kEffectBlurHorizontal, 256, 0},
    {49, &FilterLayer, kEffectBlurVertical, 256, 0},
    {51, &FilterLayer, kEffectShadow, 256, 0},
    {52, &FilterLayer, kEffectShadowRunning, 256, 0},
    {50, &FilterLayer, kEffectBoxBlurRunning, 256, 0},
    {53, &FilterLayer, kEffectShuffle, 256, 101284},
    {54, &FilterLayer, kEffectWaveHorizontal, kAny, 0},
    {55, &FilterLayer, kEffectWaveVertical, kAny, 0},
    {56, &FilterLayer, kEffectWaveBoth, kAny, 0},
    {61, &FilterLayer, kEffectSwirl, kAny, 0},
    {57, &FilterLayer, kEffectNegative, 1, 0},
    {58, &FillLayer, 1, kAny, 0},
    {59, &FillLayer, 2, kAny, 0},
    {60, &FillLayer, 3, kAny, 0},
    {kDrawTextSelector, &TextRow, 0, kAny, 0},
    {34, &PasteLayer, 0, kAny, 0},
    {35, &PasteWithDestOpacity, 0, kAny, 0},
    {36, &CrossFadeLayers, 0, kAny, 0},
    {37, &RuleTransition, 0, kAny, 0},
    {38, &CompareLayers, 0, kAny, 0},
    {39, &CompareLayers, 1, kAny, 0},
    {40, &TrimLayer, 0, 15, 0},
    {41, &ResizeCanvas, 0, kAny, 0},
    {64, &CopyLayerWithProperties, 0, kAny, 0},
    {65, &CopyLayerImage, 0, kAny, 0},
    {66, &SwapLayers, 0, kAny, 0},
    {67, &SwapLayers, 1, kAny, 0},
    {68, &GpuPasteSprite, 0, kAny, 0},
    {69, &GpuRender, 0, kAny, 0},
};

}  // namespace

// The table has static storage, so the span stays valid for the whole run.
std::span<const DrawOperation> DrawOperations() { return kOperations; }

int8_t RunDrawOperation(DrawCall& call) {
    for (const DrawOperation& row : kOperations) {
        if (ArgGiven(row.mSelector) == 0) continue;
        const int8_t result = row.mRun(call, row);
        // With 63 and 34 given, the text is drawn, its result is dropped, and PasteLayer's result
        // is returned. With 58 and 63, FillLayer returns first and the text row is not reached.
        if (row.mSelector != kDrawTextSelector) return result;
    }
    return 0;
}

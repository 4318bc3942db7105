#pragma once
// One LAYER_DRAW call as its operations see it: the layers taking part, the values, the
// rectangle in its two forms and the sizes, all worked out before the operation runs.

#include <array>
#include <cstdint>

#include "graphics/effects/image_effects.h"

struct Layer;
struct ObjectNode;

// Argument ids of LAYER_DRAW that more than one operation reads.
enum : uint32_t {
    kDrawSource = 0,
    kDrawDest = 1,
    kDrawExtra2 = 2,
    kDrawExtra3 = 3,
    kDrawSourceIndex = 4,
    kDrawValue = 9,
    kDrawValue2 = 10,
    kDrawText = 11,
    kDrawX1 = 12,
    kDrawY1 = 13,
    kDrawX2 = 14,
    kDrawY2 = 15,
    kDrawWidth = 16,
    kDrawHeight = 17,
    kDrawX1Fine = 18,
    kDrawWidthFine = 22,
    kDrawFont = 62,
};

inline constexpr uint32_t kSlotLayerDraw = 2;

struct DrawCall {
    ObjectNode* mSourceNode = nullptr;
    Layer* mSource = nullptr;
    // The destination (argument 1) and the second and third extra layers (2, 3); null where
    // the argument is not given.
    std::array<ObjectNode*, 3> mExtraNodes{};
    std::array<Layer*, 3> mExtras{};

    int64_t mValue = 0;   // V (argument 9)
    int64_t mSecond = 0;  // W (argument 10)

    bool mRectGiven = false;                  // any of arguments 12..15
    int64_t mX1 = 0, mY1 = 0, mX2 = 0, mY2 = 0;  // as given, the source's edges by default
    EffectRect mClamped;                      // the same kept inside the source image
    bool mClampedEmpty = false;               // nothing of it lies inside the image
    std::array<int64_t, 4> mFine{};           // x1, y1, x2, y2 in hundredths
    int64_t mTargetWidth = 0, mTargetHeight = 0;  // in pixels

    // V as the operations use it: its low 32 bits.
    int32_t V() const { return static_cast<int32_t>(mValue); }
    Layer* Dest() const { return mExtras[0]; }
    ObjectNode* DestNode() const { return mExtraNodes[0]; }
};

// A row of the operation table: the selector that chooses it, the operation, and the data the
// operation takes from its row.
struct DrawOperation {
    uint32_t mSelector;
    int8_t (*mRun)(DrawCall& call, const DrawOperation& row);
    int32_t mCode;       // effect code, scaling kind base or fill kind
    int64_t mValueMax;   // the largest V accepted (checked as unsigned 32 bits), -1: no check
    int32_t mNoRectError;  // the error for coordinates given to it, 0: allowed
};

// Reports 101000 naming argument `id` with `value` and the range lo..hi; always -1.
int8_t RefuseDrawValue(uint32_t id, int64_t value, int64_t lo, int64_t hi);
// Reports `number` naming the command and the argument `id`; always -1.
int8_t RefuseDrawArgument(int32_t number, uint32_t id);

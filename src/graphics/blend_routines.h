#pragma once
// The routines the compositor draws a child layer's rows with, chosen once per child by group,
// blend mode and half (see the table in blend_routines.cpp):
//   group 0 opaque source, 1 source with alpha, 2 opaque source steered by a rule layer,
//   3 source with alpha steered by a rule layer; half 1 for full opacity, half 0 otherwise
//   (group 3 always uses half 0).
// Every routine takes the same arguments: destination row, source row, rule row (groups 2 and
// 3), then a (the opacity for groups 0 and 1, the rule level for 2 and 3), b (the rule
// vagueness) and the run length in bytes.

#include <array>
#include <cstddef>
#include <cstdint>

using BlendRowFn = void (*)(uint8_t* dst, const uint8_t* src, const uint8_t* rule, int32_t a, int32_t b,
                            size_t bytes);

inline constexpr int kBlendGroups = 4;
inline constexpr int kBlendModes = 19;       // modes 0..18
inline constexpr int kBlendModeColumns = 20;  // the table's width; column 19 repeats mode 0

enum BlendMode : int {
    kBlendNormal = 0,
    kBlendAdd = 1,
    kBlendSubtract = 2,
    kBlendMultiply = 3,
    kBlendDivide = 4,
    kBlendScreen = 5,
    kBlendLighten = 6,
    kBlendDarken = 7,
    kBlendDifference = 8,
    kBlendExclusion = 9,
    kBlendOverlay = 10,
    kBlendDodge = 11,
    kBlendBurn = 12,
    kBlendLinearBurn = 13,
    kBlendHardLight = 14,
    kBlendSoftLight = 15,
    kBlendVividLight = 16,
    kBlendLinearLight = 17,
    kBlendPinLight = 18,
};

using BlendRoutineTable = std::array<std::array<std::array<BlendRowFn, 2>, kBlendModeColumns>, kBlendGroups>;

// The vector tier's own forms of a few group 1 routines (multiply and screen at full and at
// partial opacity), with the plain routines' bytes.
struct VectorBlendRows {
    BlendRowFn mMultiplyAlpha;
    BlendRowFn mMultiplyAlphaFade;
    BlendRowFn mScreenAlpha;
    BlendRowFn mScreenAlphaFade;
};

// Fills g_BlendRoutines; with `vectorRows` its forms replace the table loops they stand for.
void FillBlendRoutines(const VectorBlendRows* vectorRows);

// The routine for a child: a mode outside 0..18 draws like mode 0 (normal), and group 3 always
// takes half 0.
BlendRowFn SelectBlendRoutine(int group, int mode, bool fullOpacity);

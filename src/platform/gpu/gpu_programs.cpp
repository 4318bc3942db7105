#include "platform/gpu/gpu_programs.h"

namespace gpu {

// Positions are in pixels of the target with pixel centres on whole numbers, as the layer
// drawing computes them; GL puts pixel centres on halves, hence the 0.5. Row 0 of a target
// is its first row in memory, so pictures need no flip on the way back.
const char* const kVertexProgram = R"(
in vec4 aPosition;
in vec4 aColour;
in vec2 aTex0;
in vec2 aTex1;
in vec2 aTex2;
in vec2 aTex3;
in vec2 aTex4;
in vec2 aTex5;
in vec2 aTex6;
in vec2 aTex7;
uniform vec2 uTargetSize;
out vec4 vColour;
out vec2 vTex0;
out vec2 vTex1;
out vec2 vTex2;
out vec2 vTex3;
out vec2 vTex4;
out vec2 vTex5;
out vec2 vTex6;
out vec2 vTex7;
void main() {
    vec2 p = (aPosition.xy + 0.5) / uTargetSize * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
    vColour = aColour;
    vTex0 = aTex0; vTex1 = aTex1; vTex2 = aTex2; vTex3 = aTex3;
    vTex4 = aTex4; vTex5 = aTex5; vTex6 = aTex6; vTex7 = aTex7;
}
)";

// The texture stages: stage 0 combines its texture with the diffuse colour or the texture
// factor, stage 1 may fade the result towards its own texture or the factor by its alpha.
// The numbers of uCombine are those of gpu::Combine.
const char* const kStageProgram = R"(
uniform sampler2D uStage0;
uniform sampler2D uStage1;
uniform int uCombine;
uniform vec4 uFactor;
in vec4 vColour;
in vec2 vTex0;
in vec2 vTex1;
out vec4 oColour;
void main() {
    vec4 t = texture(uStage0, vTex0);
    vec4 d = vColour;
    vec4 c = t * d;
    if (uCombine == 1) oColour = vec4(t.rgb, t.a * uFactor.a);
    else if (uCombine == 2) oColour = vec4(t.rgb, t.a * d.a);
    else if (uCombine == 3) oColour = c;
    else if (uCombine == 4) oColour = vec4(mix(texture(uStage1, vTex1).rgb, c.rgb, c.a), c.a);
    else if (uCombine == 5) oColour = vec4(mix(uFactor.rgb, c.rgb, c.a), c.a);
    else oColour = vec4(t.rgb * d.rgb, t.a);
}
)";

// Pass 0: the tile faded into the second layer's tile by KS_FadeVal, at KS_AlphaVal.
// Pass 1: the rule transition; the rule's red (channel b here) decides when a pixel shows.
// Pass 2: sharpened bilinear from the texel and its right, lower and lower-right neighbours.
// Pass 3: bicubic from 16 texels: columns -1 and 0 from coordinates 0..3 and 4..7 (rows -1
// to +2), columns +1 and +2 one and two KS_TexDiffU further than column 0.
const char* const kPassPrograms[4] = {
    R"(
uniform sampler2D Samp1;
uniform sampler2D Samp2;
uniform float KS_AlphaVal;
uniform float KS_FadeVal;
in vec2 vTex0;
out vec4 oColour;
void main() {
    vec4 t1 = texture(Samp1, vTex0);
    vec4 t2 = texture(Samp2, vTex0);
    vec4 r = t1 * (1.0 - KS_FadeVal) + t2 * KS_FadeVal;
    oColour = vec4(r.rgb, r.a * KS_AlphaVal);
}
)",
    R"(
uniform sampler2D Samp1;
uniform sampler2D Samp2;
uniform float KS_AlphaVal;
uniform float KS_FadeVal;
uniform float KS_FadeVal2;
in vec2 vTex0;
out vec4 oColour;
void main() {
    vec4 t1 = texture(Samp1, vTex0);
    vec4 t2 = texture(Samp2, vTex0);
    float w = clamp((KS_FadeVal - 0.5 * t2.b) * KS_FadeVal2, 0.0, 1.0);
    oColour = vec4(t1.rgb, t1.a * w * KS_AlphaVal);
}
)",
    R"(
uniform sampler2D Samp3;
uniform vec2 KS_TexSize;
uniform vec2 SharpN;
in vec2 vTex0;
in vec2 vTex1;
in vec2 vTex2;
in vec2 vTex3;
out vec4 oColour;
void main() {
    vec2 f = fract(vTex0 * KS_TexSize);
    vec2 s = clamp((f - 0.5) * SharpN + 0.5, 0.0, 1.0);
    vec4 top = mix(texture(Samp3, vTex0), texture(Samp3, vTex1), s.x);
    vec4 bottom = mix(texture(Samp3, vTex2), texture(Samp3, vTex3), s.x);
    oColour = clamp(mix(top, bottom, s.y), 0.0, 1.0);
}
)",
    R"(
uniform sampler2D Samp3;
uniform vec2 KS_TexSize;
uniform vec2 KS_TexDiffU;
in vec2 vTex0;
in vec2 vTex1;
in vec2 vTex2;
in vec2 vTex3;
in vec2 vTex4;
in vec2 vTex5;
in vec2 vTex6;
in vec2 vTex7;
out vec4 oColour;
vec4 Weights(float f) {
    float f2 = f * f;
    float f3 = f2 * f;
    return vec4(-f3 + 2.0 * f2 - f, f3 - 2.0 * f2 + 1.0, -f3 + f2 + f, f3 - f2);
}
vec4 Row(vec2 left, vec2 centre, vec4 w) {
    return w.x * texture(Samp3, left) + w.y * texture(Samp3, centre) +
           w.z * texture(Samp3, centre + KS_TexDiffU) + w.w * texture(Samp3, centre + 2.0 * KS_TexDiffU);
}
void main() {
    vec2 f = fract(vTex5 * KS_TexSize);
    vec4 wx = Weights(f.x);
    vec4 wy = Weights(f.y);
    oColour = wy.x * Row(vTex0, vTex4, wx) + wy.y * Row(vTex1, vTex5, wx) +
              wy.z * Row(vTex2, vTex6, wx) + wy.w * Row(vTex3, vTex7, wx);
}
)",
};

}  // namespace gpu

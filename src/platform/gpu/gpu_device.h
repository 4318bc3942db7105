#pragma once
// The GPU device in the terms the engine's layer drawing uses: textures, render targets, a
// pipeline of fixed blend states and texture-stage combinations, and the built-in effect's
// four passes, all drawn from pre-transformed quads. Every texture and render target holds
// the engine's pixel bytes B, G, R, A in its r, g, b, a channels, so pixels go up and come
// back without conversion; the programs know which channel is red.
//
// Every call needs the context of gpu_context.h to be current on the calling thread (the
// thread that runs frames); without one the calls do nothing and report failure.

#include <cstdint>

namespace gpu {

enum class TextureFormat : uint8_t { Rgba8, Rgba4 };

// Frame buffer and colour texture. A target over a texture it does not own (a model's tile)
// leaves the texture to its owner.
struct RenderTarget {
    uint32_t mFramebuffer = 0;
    uint32_t mTexture = 0;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    bool mOwnsTexture = true;
};

// The shading language version in hundredths (330 for GLSL 3.30, 300 for GLSL ES 3.00) and
// the largest texture side; KAVORI_GPU may report other values.
int32_t ShadingLanguageVersion();
int32_t MaxTextureSize();

enum class DeviceStatus : uint8_t { Ready, Lost };
// Asked at the start of every GPU frame: lost after a GPU reset (or where KAVORI_GPU says).
DeviceStatus QueryDeviceStatus();

// A texture of the size, its contents undefined; 0 when it cannot be made.
uint32_t CreateTexture(int32_t width, int32_t height, TextureFormat format);
// Rows of width x 4 bytes, top row first.
bool UploadTexture(uint32_t texture, int32_t width, int32_t height, const uint8_t* pixels);
void ReleaseTexture(uint32_t& texture);

bool CreateRenderTarget(RenderTarget& target, int32_t width, int32_t height, TextureFormat format);
// The same for the frame's back buffer, which KAVORI_GPU's render-target fault spares.
bool CreateBackBuffer(RenderTarget& target, int32_t width, int32_t height);
bool WrapTextureAsTarget(RenderTarget& target, uint32_t texture, int32_t width, int32_t height);
void ReleaseRenderTarget(RenderTarget& target);
void SetRenderTarget(const RenderTarget& target);
// The current target becomes 0x00000000 everywhere.
void ClearRenderTarget();
// The whole target into rows of rowBytes (at least width x 4), top row first.
bool ReadRenderTarget(const RenderTarget& target, uint8_t* pixels, int32_t rowBytes);
// Waits until the device has finished every draw (for measurements).
void FinishDrawing();

// A pre-transformed vertex: position in pixels of the target (pixel centres on whole
// numbers), z and rhw, the diffuse colour 0xAARRGGBB and eight texture coordinates. 84 bytes.
struct Vertex {
    float mX = 0, mY = 0, mZ = 0, mRhw = 1;
    uint32_t mColour = 0;
    float mTex[8][2] = {};
};
static_assert(sizeof(Vertex) == 84);

enum class BlendFactor : uint8_t { Zero, One, SrcAlpha, InvSrcAlpha, SrcColour, InvSrcColour, DestColour };
enum class BlendOp : uint8_t { Add, RevSubtract, Max, Min };

// How stage 0 (and stage 1) turn the texture T, the diffuse colour D and the texture factor F
// into the colour that is blended, when no pass of the effect is active.
enum class Combine : uint8_t {
    DeviceDefault,          // colour T x D, alpha T (the device's first state)
    TextureFactorAlpha,     // colour T, alpha T x F
    TextureDiffuseAlpha,    // colour T, alpha T x D
    Modulate,               // T x D
    ModulateOverStage1,     // c = T x D; colour c x c.alpha + stage 1 x (1 - c.alpha); alpha c
    ModulateOverFactor,     // c = T x D; colour c x c.alpha + F x (1 - c.alpha); alpha c
};

// The built-in effect's parameters (textures and values of the four passes).
struct EffectParameters {
    uint32_t mTexture1 = 0, mTexture2 = 0, mTexture3 = 0;
    float mAlphaVal = 0, mFadeVal = 0, mFadeVal2 = 0;
    float mTexSize[2] = {0, 0};
    float mTexDiffU[2] = {0, 0};
    float mSharpN[2] = {1.25f, 1.25f};
};

// Programs, vertex buffer and samplers; false when a program does not build.
bool CreatePipeline();
void ReleasePipeline();
void SetBlend(BlendFactor source, BlendFactor destination, BlendOp op);
// After a library drew with the context: the pipeline's own GL state again (blending, the
// samplers, the last blend states).
void RestoreDrawingState();
void SetCombine(Combine combine, uint32_t textureFactor);
void SetStageTexture(int stage, uint32_t texture);
// Pass 0 cross-fade, 1 rule transition, 2 sharpened bilinear, 3 bicubic; -1 ends the pass.
void BeginPass(int pass);
void SetEffectParameters(const EffectParameters& parameters);
// Two triangles as a strip: top left, top right, bottom left, bottom right.
void DrawQuad(const Vertex (&vertices)[4]);

}  // namespace gpu

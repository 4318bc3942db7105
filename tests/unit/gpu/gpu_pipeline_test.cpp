// The pipeline's fixed stages and the effect's passes against the arithmetic they stand for,
// on one pixel each (channels as the engine holds them: B, G, R, A).

#include <cmath>

#include "gpu_fixture.h"
#include "platform/gpu/gpu_device.h"

namespace {

using gpu::BlendFactor;
using gpu::BlendOp;
using gpu::Combine;

class GpuPipeline : public GpuContextTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(MakeContext());
        ASSERT_TRUE(gpu::CreateRenderTarget(mTarget, 2, 2, gpu::TextureFormat::Rgba8));
        gpu::SetRenderTarget(mTarget);
    }
    // The target filled with `under`, then a 2 x 2 texture of `pixel` drawn over it.
    uint32_t Draw(uint32_t under, uint32_t pixel, uint32_t diffuse) {
        uint32_t base = MakeTexture(2, 2, {under, under, under, under});
        uint32_t top = MakeTexture(2, 2, {pixel, pixel, pixel, pixel});
        gpu::Vertex v[4];
        QuadOver(v, 0, 0, 2, 2, 0xFFFFFFFF);
        const Combine combine = mCombine;
        const uint32_t factor = mFactor;
        gpu::BeginPass(-1);
        gpu::SetCombine(Combine::DeviceDefault, 0);
        gpu::SetBlend(BlendFactor::One, BlendFactor::Zero, BlendOp::Add);
        gpu::SetStageTexture(0, base);
        gpu::DrawQuad(v);
        gpu::SetCombine(combine, factor);
        gpu::SetBlend(mSource, mDestination, mOp);
        gpu::SetStageTexture(0, top);
        QuadOver(v, 0, 0, 2, 2, diffuse);
        gpu::BeginPass(mPass);
        gpu::DrawQuad(v);
        gpu::BeginPass(-1);
        const uint32_t result = Read(mTarget)[0];
        gpu::ReleaseTexture(base);
        gpu::ReleaseTexture(top);
        return result;
    }
    gpu::RenderTarget mTarget;
    Combine mCombine = Combine::DeviceDefault;
    uint32_t mFactor = 0;
    BlendFactor mSource = BlendFactor::One, mDestination = BlendFactor::Zero;
    BlendOp mOp = BlendOp::Add;
    int mPass = -1;
};

int Channel(uint32_t pixel, int i) { return static_cast<int>((pixel >> (8 * i)) & 0xFF); }

void ExpectNear(uint32_t got, uint32_t want) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Channel(got, i), Channel(want, i), 1) << std::hex << got << " vs " << want;
}

TEST_F(GpuPipeline, AlphaBlendWithTheFactorsOpacity) {
    mCombine = Combine::TextureFactorAlpha;
    mFactor = 0x80000000;  // opacity 128 in the factor's alpha
    mSource = BlendFactor::SrcAlpha;
    mDestination = BlendFactor::InvSrcAlpha;
    // 0.502 of the new colour over the old; the alpha channel blends the same way
    // (0.5 x 0.5 + 1 x 0.5).
    ExpectNear(Draw(0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF), 0xBF808080);
}

TEST_F(GpuPipeline, AdditiveSubtractiveMaxMin) {
    mCombine = Combine::TextureDiffuseAlpha;
    mSource = BlendFactor::SrcAlpha;
    mDestination = BlendFactor::One;
    ExpectNear(Draw(0xFF204060, 0xFF101010, 0xFFFFFFFF), 0xFF305070);
    mOp = BlendOp::RevSubtract;
    mCombine = Combine::Modulate;
    ExpectNear(Draw(0xFF204060, 0xFF101010, 0xFFFFFFFF), 0x00103050);
    mCombine = Combine::Modulate;
    mSource = mDestination = BlendFactor::One;
    mOp = BlendOp::Max;
    ExpectNear(Draw(0xFF204060, 0xFF503010, 0xFFFFFFFF), 0xFF504060);
    mOp = BlendOp::Min;
    ExpectNear(Draw(0xFF204060, 0xFF503010, 0xFFFFFFFF), 0xFF203010);
}

TEST_F(GpuPipeline, MultiplyFadesToWhiteByAlpha) {
    // Mode 3: colour c x a + white x (1 - a), then multiplied into the picture.
    uint32_t white = MakeTexture(2, 2, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF});
    gpu::SetStageTexture(1, white);
    mCombine = Combine::ModulateOverStage1;
    mSource = BlendFactor::Zero;
    mDestination = BlendFactor::SrcColour;
    ExpectNear(Draw(0xFF808080, 0xFF000000, 0xFFFFFFFF), 0xFF000000);
    ExpectNear(Draw(0xFF808080, 0x00000000, 0xFFFFFFFF), 0x00808080);
    gpu::ReleaseTexture(white);
}

TEST_F(GpuPipeline, CrossFadePass) {
    mPass = 0;
    uint32_t second = MakeTexture(2, 2, {0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF});
    uint32_t first = MakeTexture(2, 2, {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000});
    gpu::EffectParameters e;
    e.mTexture1 = first;
    e.mTexture2 = second;
    e.mFadeVal = 0.25f;
    e.mAlphaVal = 1.0f;
    gpu::SetEffectParameters(e);
    ExpectNear(Draw(0xFF000000, 0, 0), 0xFFBF0040);
    gpu::ReleaseTexture(first);
    gpu::ReleaseTexture(second);
}

// A rule pixel shows once the level passes its red: w = saturate((fade - red / 2) x vague).
TEST_F(GpuPipeline, RulePass) {
    mPass = 1;
    uint32_t rule = MakeTexture(2, 2, {0xFF800000, 0xFF800000, 0xFF800000, 0xFF800000});
    uint32_t image = MakeTexture(2, 2, {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00});
    gpu::EffectParameters e;
    e.mTexture1 = image;
    e.mTexture2 = rule;
    e.mAlphaVal = 1.0f;
    e.mFadeVal2 = 4.0f;
    for (auto [level, alpha] : {std::pair{0.0f, 0}, {128.0f, 0}, {256.0f, 255}}) {
        e.mFadeVal = level / 256.0f * (0.5f + 1.0f / 4.0f);
        gpu::SetEffectParameters(e);
        const float w = std::clamp((e.mFadeVal - 0.5f * 128.0f / 255.0f) * 4.0f, 0.0f, 1.0f);
        EXPECT_NEAR(Channel(Draw(0x00000000, 0, 0), 3), std::lround(w * 255), 1) << level;
        EXPECT_EQ(alpha == 255, w == 1.0f);
    }
    gpu::ReleaseTexture(rule);
    gpu::ReleaseTexture(image);
}

}  // namespace

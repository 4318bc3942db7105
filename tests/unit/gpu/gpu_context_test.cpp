// The context attempts: their order, what KAVORI_GPU does to them, and that each attempt
// Mesa offers really draws.

#include <thread>

#include "gpu_fixture.h"
#include "platform/gpu/gpu_context.h"
#include "platform/gpu/gpu_options.h"
#include "platform/gpu/state.h"

namespace {

using gpu::ContextApi;

// Words are split at commas, and one it does not know, here "later", leaves the others as they
// are. A number that cannot be read gives 0 rather than an error.
TEST(GpuOptions, ParsesTheWordsAndIgnoresOthers) {
    gpu::GpuOptions o = gpu::ParseGpuOptions("gles,glsl=120,max-texture=64,fail=render-target,lose-at=3,later");
    EXPECT_FALSE(o.mOff);
    EXPECT_TRUE(o.mOnlyGles);
    EXPECT_EQ(o.mGlslVersion, 120);
    EXPECT_EQ(o.mMaxTexture, 64);
    EXPECT_TRUE(o.mFailRenderTarget);
    EXPECT_EQ(o.mLoseAt, 3u);
    EXPECT_TRUE(gpu::ParseGpuOptions("off").mOff);
    EXPECT_EQ(gpu::ParseGpuOptions("glsl=x").mGlslVersion, 0);
}

class GpuAttempts : public GpuContextTest {
protected:
    // A 2 x 2 texture of the pixels copied 1:1 to (x, y) of the current target.
    void DrawTexture(float x, float y, const std::vector<uint32_t>& pixels) {
        // The diffuse colour is white, so the texel's own colour and alpha reach the target and
        // can be compared exactly. The texture is needed only until DrawQuad returns.
        uint32_t texture = MakeTexture(2, 2, pixels);
        gpu::SetStageTexture(0, texture);
        gpu::SetCombine(gpu::Combine::TextureDiffuseAlpha, 0);
        gpu::Vertex v[4];
        QuadOver(v, x, y, 2, 2, 0xFFFFFFFF);
        gpu::DrawQuad(v);
        gpu::ReleaseTexture(texture);
    }
};

TEST_F(GpuAttempts, OrderAndTheSkippedFirstAttempt) {
    // ContextAttempts depends on this global, so it is cleared first; otherwise options left by an
    // earlier test could shorten the list.
    gpu::g_GpuOptions = {};
    auto all = gpu::ContextAttempts(false);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].mApi, ContextApi::GlCore33);
    EXPECT_EQ(all[1].mApi, ContextApi::Gles30);
    EXPECT_FALSE(all[1].mSoftware);
    EXPECT_TRUE(all[2].mSoftware);
    // Passing true drops the GlCore33 attempt: three attempts become two and Gles30 moves to the
    // front.
    auto skipped = gpu::ContextAttempts(true);
    ASSERT_EQ(skipped.size(), 2u);
    EXPECT_EQ(skipped[0].mApi, ContextApi::Gles30);
    gpu::g_GpuOptions.mOff = true;
    EXPECT_TRUE(gpu::ContextAttempts(false).empty());
}

TEST_F(GpuAttempts, OffMakesNoContext) {
    EXPECT_FALSE(MakeContext("off"));
    EXPECT_FALSE(gpu::HasContext());
}

// Every attempt draws the same quad: a 2 x 2 texture copied 1:1 into a 4 x 4 target.
TEST_F(GpuAttempts, EachAttemptDraws) {
    for (const char* only : {"gl", "gles", "software"}) {
        SCOPED_TRACE(only);
        ASSERT_TRUE(MakeContext(only));
        // The shading language of GLES 3.0 is 300 and that of GL 3.3 is 330, so the lower bound
        // depends on the API the attempt ended with.
        EXPECT_GE(gpu::ShadingLanguageVersion(), gpu::CurrentApi() == ContextApi::Gles30 ? 300 : 330);
        EXPECT_GE(gpu::MaxTextureSize(), 2048);
        gpu::RenderTarget target;
        ASSERT_TRUE(gpu::CreateRenderTarget(target, 4, 4, gpu::TextureFormat::Rgba8));
        gpu::SetRenderTarget(target);
        gpu::ClearRenderTarget();
        DrawTexture(1, 1, {0xFF102030, 0xFF405060, 0x80FFFFFF, 0xFF000000});
        std::vector<uint32_t> pixels = Read(target);
        // Indexes are y * 4 + x: the texture at (1, 1) fills 5 and 6 in row 1 and 9 and 10 in row
        // 2, while pixel 0 keeps the clear value.
        EXPECT_EQ(pixels[0], 0u);
        EXPECT_EQ(pixels[5], 0xFF102030u);
        EXPECT_EQ(pixels[6], 0xFF405060u);
        EXPECT_EQ(pixels[9], 0x80FFFFFFu);
        EXPECT_EQ(pixels[10], 0xFF000000u);
        gpu::ReleaseRenderTarget(target);
        gpu::ResetGpuState();
    }
}

// The frame thread takes the context from the thread that made it and gives it back: each
// attempt draws there, and the first thread can take the context again afterwards.
TEST_F(GpuAttempts, AnotherThreadTakesTheContextAndGivesItBack) {
    for (const char* only : {"gl", "gles"}) {
        SCOPED_TRACE(only);
        ASSERT_TRUE(MakeContext(only));
        gpu::RenderTarget target;
        ASSERT_TRUE(gpu::CreateRenderTarget(target, 2, 2, gpu::TextureFormat::Rgba8));
        // A GL context can be current on one thread at a time, so this thread lets go before the
        // other one attaches.
        gpu::DetachContext();
        bool drawn = false;
        std::thread frames([&] {
            // Returning here leaves drawn false, which the test thread reports after the join.
            if (!gpu::AttachContext()) return;
            gpu::SetRenderTarget(target);
            gpu::ClearRenderTarget();
            DrawTexture(0, 0, {0xFF102030, 0xFF102030, 0xFF102030, 0xFF102030});
            drawn = true;
            // This has to happen before the thread ends, so that the first thread can attach again
            // after the join.
            gpu::DetachContext();
        });
        frames.join();
        EXPECT_TRUE(drawn) << "the other thread could not take the context";
        ASSERT_TRUE(gpu::AttachContext()) << "the context was not given back";
        EXPECT_EQ(Read(target)[3], 0xFF102030u);
        gpu::ReleaseRenderTarget(target);
        gpu::ResetGpuState();
    }
}

TEST_F(GpuAttempts, ReportedValuesAndFaultsFollowTheOptions) {
    ASSERT_TRUE(MakeContext("glsl=120,max-texture=64,fail=render-target,lose-at=2"));
    EXPECT_EQ(gpu::ShadingLanguageVersion(), 120);
    EXPECT_EQ(gpu::MaxTextureSize(), 64);
    gpu::RenderTarget target;
    // 4 x 4 is well within the limit of 64, so the refusal comes from fail=render-target.
    EXPECT_FALSE(gpu::CreateRenderTarget(target, 4, 4, gpu::TextureFormat::Rgba8));
    // Queries count from 1: with lose-at=2 the first is Ready, the second Lost and the third Ready
    // again, so the loss is reported once.
    EXPECT_EQ(gpu::QueryDeviceStatus(), gpu::DeviceStatus::Ready);
    EXPECT_EQ(gpu::QueryDeviceStatus(), gpu::DeviceStatus::Lost);
    EXPECT_EQ(gpu::QueryDeviceStatus(), gpu::DeviceStatus::Ready);
}

}  // namespace

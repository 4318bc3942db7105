/*
 * Builds a GL context and pipeline for one test and moves pixels in and out of it as 32-bit
 * values. MakeContext has to succeed before textures are made or targets read, because those calls
 * work on the context it creates. It passes its options through the environment, and TearDown
 * removes the variable again so that they do not reach the next test.
 */
#include "gpu_fixture.h"

#include <cstdlib>
#include <cstring>

#include "platform/gpu/gpu_context.h"
#include "platform/gpu/state.h"

void GpuContextTest::TearDown() {
    gpu::ResetGpuState();
    unsetenv("KAVORI_GPU");
}

bool GpuContextTest::MakeContext(const std::string& options) {
    setenv("KAVORI_GPU", options.c_str(), 1);
    return gpu::CreateContext(false, false) && gpu::CreatePipeline();
}

uint32_t GpuContextTest::MakeTexture(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    uint32_t texture = gpu::CreateTexture(width, height, gpu::TextureFormat::Rgba8);
    std::vector<uint8_t> bytes(pixels.size() * 4);
    std::memcpy(bytes.data(), pixels.data(), bytes.size());
    gpu::UploadTexture(texture, width, height, bytes.data());
    return texture;
}

std::vector<uint32_t> GpuContextTest::Read(const gpu::RenderTarget& target) {
    std::vector<uint32_t> pixels(static_cast<size_t>(target.mWidth) * target.mHeight);
    gpu::ReadRenderTarget(target, reinterpret_cast<uint8_t*>(pixels.data()), target.mWidth * 4);
    return pixels;
}

void QuadOver(gpu::Vertex (&v)[4], float x, float y, float width, float height, uint32_t colour) {
    // Pixel centres lie on whole coordinates, so the edges move back by half a pixel: x = 1 with
    // width 2 spans 0.5 to 2.5 and covers exactly pixels 1 and 2.
    const float xs[4] = {x - 0.5f, x + width - 0.5f, x - 0.5f, x + width - 0.5f};
    const float ys[4] = {y - 0.5f, y - 0.5f, y + height - 0.5f, y + height - 0.5f};
    const float us[4] = {0, 1, 0, 1};
    const float vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        v[i] = {};
        v[i].mX = xs[i];
        v[i].mY = ys[i];
        v[i].mColour = colour;
        for (auto& tex : v[i].mTex) {
            tex[0] = us[i];
            tex[1] = vs[i];
        }
    }
}

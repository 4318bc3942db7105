#pragma once
// A headless GL context (EGL, llvmpipe where there is no GPU) for one test; KAVORI_GPU is set
// for the test's own attempts and cleared again.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gpu/gpu_device.h"

class GpuContextTest : public ::testing::Test {
protected:
    void TearDown() override;
    // A context made under the options; false when none could be made.
    bool MakeContext(const std::string& options = "");
    // A texture of w x h pixels 0xAARRGGBB (row by row).
    uint32_t MakeTexture(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);
    // The target's pixels as 0xAARRGGBB.
    std::vector<uint32_t> Read(const gpu::RenderTarget& target);
};

// The four corners of a rectangle of the target covering whole pixels from (x, y), with the
// texture spanning it and the diffuse colour.
void QuadOver(gpu::Vertex (&v)[4], float x, float y, float width, float height, uint32_t colour);

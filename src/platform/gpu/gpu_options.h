#pragma once
// KAVORI_GPU: a comma-separated list that narrows or disturbs the GPU path, for players whose
// driver misbehaves and for tests of every fall-back.
//   off             no context can be made (the engine draws on the CPU)
//   gl, gles        only the attempts of that API; software: only Mesa's software renderer
//   glsl=N          the context reports shading language N (in hundredths: 120 is 1.20)
//   max-texture=N   the context reports N as its largest texture
//   fail=render-target   making a render target fails
//   lose-at=N       the device reports itself lost at its Nth status query (a GPU reset)

#include <cstdint>
#include <string_view>

namespace gpu {

struct GpuOptions {
    bool mOff = false;
    bool mOnlyGl = false;
    bool mOnlyGles = false;
    bool mOnlySoftware = false;
    int32_t mGlslVersion = 0;    // 0: as the context says
    int32_t mMaxTexture = 0;     // 0: as the context says
    bool mFailRenderTarget = false;
    uint64_t mLoseAt = 0;        // 0: never
};

// Unknown words are ignored, so an old setting never stops a game.
GpuOptions ParseGpuOptions(std::string_view text);
// KAVORI_GPU of the environment, read once by CreateContext.
void ReadGpuOptionsFromEnvironment();

}  // namespace gpu

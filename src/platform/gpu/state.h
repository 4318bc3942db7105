#pragma once
// The GPU layer's process-wide state: the context and the backend that made it, the GL entry
// points, KAVORI_GPU, and the pipeline's GL objects. Used only by the thread that runs frames.
// ResetGpuState() drops everything (the context included) for a clean test start.

#include <cstdint>

#include "platform/gpu/gl_api.h"
#include "platform/gpu/gpu_context.h"
#include "platform/gpu/gpu_device.h"
#include "platform/gpu/gpu_options.h"
#include "platform/gpu/gpu_programs.h"

namespace gpu {

struct ContextBackend;

extern GlApi g_Gl;
extern GpuOptions g_GpuOptions;
extern const ContextBackend* g_ContextBackend;  // null: no context
extern ContextAttempt g_ContextAttempt;
// EGL's display, context and pbuffer (void* as EGL defines them); SDL's window and context.
extern void* g_EglDisplay;
extern void* g_EglContext;
extern void* g_EglSurface;
extern void* g_SdlWindow;
extern void* g_SdlContext;

// One linked program and the places of its values.
struct Program {
    uint32_t mName = 0;
    int32_t mTargetSize = -1;
    int32_t mCombine = -1, mFactor = -1;
    int32_t mAlphaVal = -1, mFadeVal = -1, mFadeVal2 = -1;
    int32_t mTexSize = -1, mTexDiffU = -1, mSharpN = -1;
};

struct Pipeline {
    bool mReady = false;
    Program mStages;
    Program mPasses[kPassCount];
    uint32_t mVertexArray = 0, mVertexBuffer = 0;
    uint32_t mLinearSampler = 0, mPointSampler = 0;
    int mPass = -1;                // the effect's active pass, -1 none
    Combine mCombine = Combine::DeviceDefault;
    uint32_t mFactor = 0;
    BlendFactor mSource = BlendFactor::One, mDestination = BlendFactor::Zero;
    BlendOp mOp = BlendOp::Add;
    uint32_t mStageTextures[2] = {0, 0};
    EffectParameters mEffect;
    int32_t mTargetWidth = 1, mTargetHeight = 1;
};
extern Pipeline g_Pipeline;
// Status queries since the context was made (for KAVORI_GPU's lose-at).
extern uint64_t g_StatusQueries;

void ResetGpuState();

}  // namespace gpu

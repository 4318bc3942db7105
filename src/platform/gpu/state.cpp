/*
 * Defines the GPU layer's shared globals and their teardown.
 */
#include "platform/gpu/state.h"

namespace gpu {

GlApi g_Gl;
GpuOptions g_GpuOptions;
const ContextBackend* g_ContextBackend = nullptr;
ContextAttempt g_ContextAttempt;
void* g_EglDisplay = nullptr;
void* g_EglContext = nullptr;
void* g_EglSurface = nullptr;
void* g_SdlWindow = nullptr;
void* g_SdlContext = nullptr;
Pipeline g_Pipeline;
uint64_t g_StatusQueries = 0;

void ResetGpuState() {
    // The pipeline goes first: deleting its GL objects needs the context that DestroyContext takes
    // away.
    ReleasePipeline();
    DestroyContext();
    g_GpuOptions = {};
    g_ContextAttempt = {};
    g_StatusQueries = 0;
}

}  // namespace gpu

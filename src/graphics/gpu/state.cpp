/*
 * Holds the GPU path's shared values and their start values; the reset only overwrites handles, so
 * an existing device must go through ReleaseGpuDevice first.
 */
#include "graphics/gpu/state.h"

GpuDeviceObjects g_GpuDevice;
int32_t g_MaxTextureWidth = 256;
int32_t g_MaxTextureHeight = 256;
bool g_CapabilitiesChecked = false;
gpu::TextureFormat g_TextureFormat = gpu::TextureFormat::Rgba8;
bool g_RedrawRequest = false;
Layer* g_ReadbackLayer = nullptr;

void ResetGpuLayerState() {
    g_GpuDevice = {};
    g_MaxTextureWidth = g_MaxTextureHeight = 256;
    g_CapabilitiesChecked = false;
    g_TextureFormat = gpu::TextureFormat::Rgba8;
    g_RedrawRequest = false;
    g_ReadbackLayer = nullptr;
}

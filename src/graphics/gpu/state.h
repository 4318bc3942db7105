#pragma once
// The process-wide state of the GPU layer path: the device's render targets and constant
// textures, the capability values, the redraw request and the read-back layer. Defined
// together in state.cpp; ResetGpuLayerState() forgets them (without touching a device).

#include <cstdint>

#include "platform/gpu/gpu_device.h"

struct Layer;

struct GpuDeviceObjects {
    bool mReady = false;             // set up and usable
    gpu::RenderTarget mBackBuffer;   // where the frame's texture layers are drawn
    gpu::RenderTarget mRenderTexture;
    gpu::RenderTarget mGetSSTexture;
    uint32_t mWhiteTexture = 0;      // shader mode: opaque white and black of the screen's size
    uint32_t mBlackTexture = 0;
    int32_t mWidth = 0, mHeight = 0;  // the game screen when the device was made
};
extern GpuDeviceObjects g_GpuDevice;

// The largest texture the device takes; 256 until its capabilities have been read.
extern int32_t g_MaxTextureWidth;
extern int32_t g_MaxTextureHeight;
extern bool g_CapabilitiesChecked;  // only the first set-up of a run checks them
extern gpu::TextureFormat g_TextureFormat;  // RGBA4 with the 16-bit setting
// The next GPU frame draws the whole scene again.
extern bool g_RedrawRequest;
// The layer the GPU frame is read back into; null when none.
extern Layer* g_ReadbackLayer;

void ResetGpuLayerState();

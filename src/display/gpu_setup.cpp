/*
 * Keeps the switches for shader mode, GPU drawing, filter and smooth scaling in step with what the
 * device can do. ApplyDrawingMethod sets them from the settings, SetUpGpuDrawing tries the device
 * and falls back to CPU values on failure, and RunGpuFrame draws only when a redraw is asked for.
 * ReleaseGpuDrawing goes by the same switches.
 */
#include "display/gpu_setup.h"

#include "common/cp932.h"
#include "core/error_report.h"
#include "core/state.h"
#include "display/state.h"
#include "graphics/gpu/gpu_device_setup.h"
#include "graphics/gpu/gpu_layer_drawing.h"
#include "graphics/gpu/state.h"
#include "graphics/layers/layer.h"
#include "graphics/layers/layer_marks.h"
#include "script/state.h"
#include "script/system_variables.h"
#include "window/state.h"

namespace {

// Games ask for DirectX 9 before they start: the engine stands for a system that has it, and
// its drawing works whatever the GPU path does.
constexpr int64_t kDirectXVersion = 9;

int64_t DirectXVersion(uint32_t, int64_t) { return kDirectXVersion; }
int64_t ShaderMode(uint32_t, int64_t) { return g_ShaderMode ? 1 : 0; }

void FallBackToCpu() {
    g_ShaderMode = false;
    g_GpuDrawing = false;
    g_GpuFilter = 0;
    g_SmoothScaling = true;
}

}  // namespace

void ApplyDrawingMethod(int32_t method) {
    switch (method) {
        case 0:
        case 1:
            // Shader mode keeps its value here; only the CPU methods below clear it.
            g_GpuDrawing = true;
            g_GpuFilter = static_cast<uint8_t>(3 - method);
            g_SmoothScaling = true;
            break;
        case 2:
        case 3:
            g_GpuDrawing = false;
            g_ShaderMode = false;
            g_GpuFilter = static_cast<uint8_t>(3 - method);
            g_SmoothScaling = method == 2;
            break;
        default: break;
    }
}

void SetUpGpuDrawing() {
    if (!g_ShaderMode && !g_GpuDrawing) return;
    if (InitGpuDevice() == 0) {
        // RunGpuFrame draws nothing without this request, so the first shader-mode frame depends
        // on it.
        g_RedrawRequest = true;
        return;
    }
    // The release comes from here because ReleaseGpuDrawing does nothing once the fallback has
    // cleared both switches.
    ReleaseGpuDevice();
    FallBackToCpu();
    ShowMessageBox({}, Utf8ToCp932("GPU描画が出来ませんでした。CPU描画に移行します。"));
}

void RunGpuFrame() {
    if (g_GpuDrawing && g_DeviceRecreateRequest && !ServiceGpuDevice()) g_SmoothScaling = true;
    if (!g_ShaderMode || !g_RedrawRequest) return;
    // Cleared before the work, so a request raised during it stays for the next frame.
    g_RedrawRequest = false;
    ObjectNode* screen = g_WindowRecords[0].mScreenLayer;
    if (Layer* group = LayerOf(screen)) MarkWholeLayerChanged(*group);
    if (g_LayerRoot != nullptr) ApplyPendingState(g_LayerRoot);
    if (!ServiceGpuDevice()) {
        // Shader mode was on at the check above, so finding it off here means a call since then
        // cleared it.
        if (!g_ShaderMode) g_SmoothScaling = true;
        return;
    }
    DrawGpuFrame();
}

void ReleaseGpuDrawing() {
    if (g_ShaderMode || g_GpuDrawing) ReleaseGpuDevice();
}

void BindGpuSystemVariables() {
    BindIntSystemVariable(3, &DirectXVersion);
    BindIntSystemVariable(113, &ShaderMode);
}

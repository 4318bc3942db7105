#include "display/gpu_setup.h"

#include "common/cp932.h"
#include "core/error_report.h"
#include "display/state.h"
#include "script/system_variables.h"

namespace {

// Games ask for DirectX 9 before they start: the engine stands for a system that has it, and
// its drawing works whatever the GPU path does.
constexpr int64_t kDirectXVersion = 9;

// Whether the GPU renderer is ready to draw. There is no renderer yet.
bool InitGpuRenderer() { return false; }

int64_t DirectXVersion(uint32_t, int64_t) { return kDirectXVersion; }
int64_t ShaderMode(uint32_t, int64_t) { return g_ShaderMode ? 1 : 0; }

}  // namespace

void ApplyDrawingMethod(int32_t method) {
    switch (method) {
        case 0:
        case 1:
            g_GpuDrawing = true;
            g_SmoothScaling = true;
            break;
        case 2:
        case 3:
            g_GpuDrawing = false;
            g_ShaderMode = false;
            g_SmoothScaling = method == 2;
            break;
        default: break;
    }
}

void SetUpGpuDrawing() {
    if ((!g_ShaderMode && !g_GpuDrawing) || InitGpuRenderer()) return;
    g_ShaderMode = false;
    g_GpuDrawing = false;
    g_SmoothScaling = true;
    ShowMessageBox({}, Utf8ToCp932("GPU描画が出来ませんでした。CPU描画に移行します。"));
}

void BindGpuSystemVariables() {
    BindIntSystemVariable(3, &DirectXVersion);
    BindIntSystemVariable(113, &ShaderMode);
}

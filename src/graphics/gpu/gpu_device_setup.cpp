/*
 * Builds, tears down and rebuilds the context, targets and constant textures that the GPU layer
 * path draws with. InitGpuDevice runs its steps in a fixed order, because later ones read the size
 * and texture format that earlier ones store. ReleaseGpuDevice works the other way and ends with
 * the context. A frame enters through ServiceGpuDevice, which on a loss or a request hands over to
 * RecreateGpuDevice: models saved, old device released, new one set up, layer tree uploaded again.
 * If that set-up fails, the GPU path is switched off through the configuration globals.
 */
#include "graphics/gpu/gpu_device_setup.h"

#include <cstdio>
#include <vector>

#include "common/cp932.h"
#include "config/state.h"
#include "core/error_report.h"
#include "core/state.h"
#include "graphics/gpu/state.h"
#include "graphics/gpu/texture_tiles.h"
#include "graphics/layers/layer.h"
#include "graphics/models/model_frame.h"
#include "platform/gpu/gpu_context.h"
#include "platform/gpu/gpu_device.h"
#include "platform/ui/message_box.h"
#include "platform/video/video.h"
#include "script/object_tree.h"
#include "script/state.h"
#include "window/state.h"

namespace {

constexpr const char* kFallBackText = "GPU描画が出来ませんでした。CPU描画に移行します。";

// The lowest shading language the programs are written for.
int32_t RequiredShadingLanguage() { return gpu::CurrentApi() == gpu::ContextApi::Gles30 ? 300 : 330; }

// A texture of the screen's size filled with one colour.
uint32_t FilledTexture(uint32_t colour) {
    const int32_t width = g_GpuDevice.mWidth, height = g_GpuDevice.mHeight;
    uint32_t texture = gpu::CreateTexture(width, height, g_TextureFormat);
    // Widening to size_t first keeps the product out of 32-bit arithmetic. An element is one
    // four-byte pixel, so an 800 x 600 screen takes 480000 elements, or 1920000 bytes.
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, colour);
    if (texture != 0 && !gpu::UploadTexture(texture, width, height, reinterpret_cast<const uint8_t*>(pixels.data())))
        gpu::ReleaseTexture(texture);
    return texture;
}

// The context and the back buffer (a device and its back buffer surface).
bool CreateDevice() {
    if (!gpu::CreateContext(!video::Headless(), g_SkipHardwareVertexProcessing)) {
        ShowMessageBox({}, Utf8ToCp932("[Direct3D初期化エラー]Direct3Dの初期化に失敗しました。"));
        return false;
    }
    // CreateTargets and FilledTexture take their size from these two fields, so they must be set
    // before either runs. A later change of the window record does not reach the targets until the
    // device is made again.
    g_GpuDevice.mWidth = g_WindowRecords[0].mWidth;
    g_GpuDevice.mHeight = g_WindowRecords[0].mHeight;
    if (!gpu::CreateBackBuffer(g_GpuDevice.mBackBuffer, g_GpuDevice.mWidth, g_GpuDevice.mHeight)) {
        ShowMessageBox(Utf8ToCp932("エラー"), Utf8ToCp932("バックバッファサーフェス取得に失敗しました。"));
        return false;
    }
    return true;
}

bool CheckCapabilities() {
    if (g_CapabilitiesChecked) return true;
    // Set before the test, so the message appears at most once until ResetGpuLayerState clears the
    // flag. A re-creation skips the check and keeps the texture limits already read.
    g_CapabilitiesChecked = true;
    g_MaxTextureWidth = g_MaxTextureHeight = gpu::MaxTextureSize();
    if (gpu::ShadingLanguageVersion() >= RequiredShadingLanguage()) return true;
    ShowMessageBox(Utf8ToCp932("環境チェック"),
                   Utf8ToCp932("ビデオカードにピクセルシェーダ 2.0以降 が実装されていません。\r\nビデオカードが推奨スペック(※DirectX9.0 "
                               "に対応したAGP/PCI-E接続ビデオカード、もしくはチップセット)を\r\n満たしていない可能性があります。\r\n\r\n"
                               "[エンジン設定.exe]を起動して頂き、ゲーム画面の描画方法の項目を【 CPU(バイリニア) "
                               "】にセットして\r\n起動し直していただければ動作いたします。"));
    return false;
}

// The two render textures and, in shader mode, the white and black textures.
bool CreateTargets() {
    const int32_t width = g_GpuDevice.mWidth, height = g_GpuDevice.mHeight;
    if (!gpu::CreateRenderTarget(g_GpuDevice.mRenderTexture, width, height, g_TextureFormat)) {
        ShowMessageBox({}, Utf8ToCp932("Render テクスチャを生成できませんでした。"));
        return false;
    }
    if (!gpu::CreateRenderTarget(g_GpuDevice.mGetSSTexture, width, height, g_TextureFormat)) {
        ShowMessageBox({}, Utf8ToCp932("GetSS テクスチャを生成できませんでした。"));
        return false;
    }
    if (g_ShaderMode) {
        g_GpuDevice.mWhiteTexture = FilledTexture(0xFFFFFFFF);
        // A missing constant texture is reported but does not fail the set-up, unlike the two
        // render targets above.
        if (g_GpuDevice.mWhiteTexture == 0) ShowMessageBox({}, "WHITETEXBUF ERROR.");
        g_GpuDevice.mBlackTexture = FilledTexture(0xFF000000);
        if (g_GpuDevice.mBlackTexture == 0) ShowMessageBox({}, "BLACKTEXBUF ERROR.");
    }
    return true;
}

// Children first; an upload that fails ends the walk.
bool UploadLayers(ObjectNode* first) {
    // The loop takes the siblings and the recursion the deeper levels. A layer without a layout
    // has no tiles to rebuild, and one without pixels has no image to send, so both are passed
    // over.
    for (ObjectNode* node = first; node != nullptr; node = node->mNext) {
        if (!UploadLayers(node->mFirstChild)) return false;
        Layer* layer = LayerOf(node);
        if (layer == nullptr || !layer->mTextures.HasLayout() || !layer->HasPixels()) continue;
        RestoreModel(*layer);
        if (RepasteLayerTextures(*layer) != 0) return false;
    }
    return true;
}

void TurnGpuPathOff() {
    g_ShaderMode = false;
    g_GpuDrawing = false;
    g_GpuFilter = 0;
}

}  // namespace

int InitGpuDevice() {
    // Chosen first, because the targets, the constant textures and the layers' tiles are created
    // in this format.
    g_TextureFormat = g_Texture16Bit ? gpu::TextureFormat::Rgba4 : gpu::TextureFormat::Rgba8;
    if (!CreateDevice()) return 1;
    CreateModelDriver();
    if (!CheckCapabilities()) return 1;
    if (!gpu::CreatePipeline()) {
        ShowMessageBox({}, Utf8ToCp932("[エラー] Shader Init Error."));
        return 1;
    }
    if (!CreateTargets()) return 1;
    // Set last: ServiceGpuDevice, DrawGpuFrame and GetSS test this flag, so a set-up that stopped
    // half way is not drawn with.
    g_GpuDevice.mReady = true;
    std::fprintf(stderr, "kavori: the GPU draws with %s\n", gpu::ContextName().c_str());
    return 0;
}

void ReleaseGpuDevice() {
    // The layouts are kept (true), since UploadLayers passes over a layer without one and could
    // not rebuild its tiles.
    if (g_LayerRoot != nullptr) ForEachLayer(g_LayerRoot, [](Layer& layer) { ReleaseLayerTextures(layer, true); });
    gpu::ReleaseTexture(g_GpuDevice.mWhiteTexture);
    gpu::ReleaseTexture(g_GpuDevice.mBlackTexture);
    gpu::ReleaseRenderTarget(g_GpuDevice.mGetSSTexture);
    gpu::ReleaseRenderTarget(g_GpuDevice.mRenderTexture);
    gpu::ReleaseRenderTarget(g_GpuDevice.mBackBuffer);
    gpu::ReleasePipeline();
    // Textures, targets and programs belong to the context, so it goes after them.
    gpu::DestroyContext();
    g_GpuDevice = {};
}

int RecreateGpuDevice() {
    SaveModelsForRecreation();
    ReleaseGpuDevice();
    if (InitGpuDevice() != 0) {
        // InitGpuDevice returns without undoing its finished steps, so whatever it made before the
        // failure is released here.
        ReleaseGpuDevice();
        TurnGpuPathOff();
        ShowMessageBox({}, Utf8ToCp932(kFallBackText));
        return -1;
    }
    if (g_LayerRoot != nullptr) UploadLayers(g_LayerRoot->mFirstChild);
    if (ModelBridgePresent()) g_RedrawRequest = true;
    gpu::SetRenderTarget(g_GpuDevice.mBackBuffer);
    gpu::ClearRenderTarget();
    return 0;
}

bool ServiceGpuDevice() {
    // After a failed re-creation mReady is false, so later frames leave here and do not try again.
    if (!g_GpuDevice.mReady) return false;
    const bool lost = gpu::QueryDeviceStatus() == gpu::DeviceStatus::Lost;
    if (!lost && !g_DeviceRecreateRequest) return true;
    // Cleared before the work, so one request leads to one attempt even when that fails. A loss
    // and a request seen together are served by the same attempt.
    g_DeviceRecreateRequest = false;
    std::fputs(lost ? "kavori: the GPU device was lost and is made anew\n"
                    : "kavori: the display mode changed; the GPU device is made anew\n",
               stderr);
    return RecreateGpuDevice() == 0;
}

/*
 * Loads the character-model library, fills the shared table of its entry points and keeps the one
 * driver. InitModelBridge has to succeed before CreateModelDriver can return true, and
 * ReleaseModelBridge undoes both. The present flag is raised only once every entry is bound, so
 * code that has checked it can call through the table without testing entries one by one.
 */
#include "graphics/models/model_bridge.h"

#include "graphics/layers/layer.h"
#include "graphics/models/model_layer.h"
#include "graphics/models/state.h"
#include "platform/gpu/gpu_context.h"
#include "platform/gpu/gpu_device.h"
#include "script/state.h"

namespace {

// A missing entry turns `complete` false for good, though the remaining ones are still looked up.
// The field's declared type decides the signature the address is called with, so number and field
// have to match.
template <typename Fn>
void Bind(Fn& entry, int ordinal, bool& complete) {
    entry = reinterpret_cast<Fn>(g_ModelLibrary->Ordinal(ordinal));
    complete = complete && entry != nullptr;
}

bool BindEntries() {
    ModelEntries& e = g_ModelEntries;
    bool complete = true;
    Bind(e.mCreateDriver, 2, complete);
    Bind(e.mSetFilter, 3, complete);
    Bind(e.mReleaseDriver, 102, complete);
    Bind(e.mLoadPlayer, 119, complete);
    Bind(e.mSuspendPlayer, 121, complete);
    Bind(e.mReleasePlayer, 202, complete);
    Bind(e.mStartPlayer, 205, complete);
    Bind(e.mSetModelFlag, 208, complete);
    Bind(e.mSetSwitch, 212, complete);
    Bind(e.mSetScale1, 214, complete);
    Bind(e.mSetScale3, 216, complete);
    Bind(e.mSetScale2, 218, complete);
    Bind(e.mDraw, 220, complete);
    Bind(e.mAdvance, 222, complete);
    Bind(e.mChanged, 224, complete);
    Bind(e.mRestore, 226, complete);
    Bind(e.mVariableCount, 228, complete);
    Bind(e.mVariableName, 229, complete);
    Bind(e.mSetVariable, 233, complete);
    Bind(e.mGetVariable, 234, complete);
    Bind(e.mSetTransform, 235, complete);
    Bind(e.mClearTransform, 236, complete);
    Bind(e.mTimelinePlaying, 244, complete);
    Bind(e.mPlayMotion, 245, complete);
    Bind(e.mMotionPlaying, 246, complete);
    Bind(e.mStopMotion, 247, complete);
    Bind(e.mBlendTimeline, 248, complete);
    Bind(e.mStopTimeline, 251, complete);
    Bind(e.mAsk252, 252, complete);
    Bind(e.mCall253, 253, complete);
    return complete;
}

}  // namespace

bool InitModelBridge(const std::string& gameFolder) {
    // A second call starts from nothing: the players, driver and library of an earlier one go
    // first.
    ReleaseModelBridge();
    const std::string folder = gameFolder.empty() || gameFolder.back() == '/' ? gameFolder : gameFolder + "/";
    // The driver is only asked for; the bridge loads it itself.
    if (folder.empty() || os::DynamicLibrary::Open(folder + "libemotedriver.so") == nullptr) return false;
    g_ModelLibrary = os::DynamicLibrary::Open(folder + "libksemote.so");
    if (g_ModelLibrary == nullptr) return false;
    // The table is emptied before the library is let go, so no address into it is left behind.
    if (!BindEntries()) {
        g_ModelEntries = {};
        g_ModelLibrary.reset();
        return false;
    }
    g_ModelBridgePresent = true;
    return true;
}

bool ModelBridgePresent() { return g_ModelBridgePresent; }

bool CreateModelDriver() {
    if (!g_ModelBridgePresent) return false;
    if (g_ModelDriver == nullptr) {
        // The device record is a global, so its address outlives this call; `setup` is a local and
        // does not.
        g_ModelDevice.mSize = sizeof(KavoriGpuDevice);
        g_ModelDevice.mApi = gpu::CurrentApi() == gpu::ContextApi::Gles30 ? 1 : 0;
        g_ModelDevice.mGetProcAddress = &gpu::LookUpGlFunction;
        const KavoriModelDriverSetup setup{&g_ModelDevice, {nullptr, nullptr}};
        g_ModelDriver = g_ModelEntries.mCreateDriver(&setup);
    }
    return g_ModelDriver != nullptr;
}

void ReleaseModelBridge() {
    // Players go before their driver and the driver before the library, since each release is a
    // call into code that must still be loaded.
    if (g_ModelBridgePresent) {
        for (Layer* layer : g_ModelTable)
            if (layer != nullptr) ReleaseModel(*layer);
        // A player made when the table was full stays with its layer; it goes with the rest.
        if (g_LayerRoot != nullptr) ForEachLayer(g_LayerRoot, [](Layer& layer) { ReleaseModel(layer); });
        if (g_ModelDriver != nullptr) g_ModelEntries.mReleaseDriver(g_ModelDriver);
    }
    g_ModelDriver = nullptr;
    g_ModelBridgePresent = false;
    g_ModelEntries = {};
    g_ModelLibrary.reset();
}

/*
 * Settles on the first wanted attempt whose context can be created and whose GL entry points all
 * load, and keeps the choice in g_ContextBackend, g_ContextAttempt and g_Gl. A non-null
 * g_ContextBackend is the mark of a usable context; attaching, detaching, looking up and naming
 * test it before they go through the backend.
 */
#include "platform/gpu/gpu_context.h"

#include "platform/gpu/context_backend.h"
#include "platform/gpu/gpu_options.h"
#include "platform/gpu/state.h"

namespace gpu {

namespace {

// The restrictions add up: asking for OpenGL and software together leaves nothing, as the only
// software attempt is OpenGL ES.
bool Wanted(const ContextAttempt& attempt) {
    const GpuOptions& options = g_GpuOptions;
    if (options.mOff) return false;
    if (options.mOnlyGl && attempt.mApi != ContextApi::GlCore33) return false;
    if (options.mOnlyGles && attempt.mApi != ContextApi::Gles30) return false;
    if (options.mOnlySoftware && !attempt.mSoftware) return false;
    return true;
}

// The shared state is set only once the table is complete. On a failed load the backend is
// destroyed here directly, because DestroyContext would see no g_ContextBackend and do nothing.
bool TryAttempt(const ContextBackend& backend, const ContextAttempt& attempt) {
    if (!backend.mCreate(attempt)) return false;
    if (LoadGlApi(g_Gl, backend.mLookup)) {
        g_ContextBackend = &backend;
        g_ContextAttempt = attempt;
        return true;
    }
    backend.mDestroy();
    g_Gl = {};
    return false;
}

}  // namespace

std::vector<ContextAttempt> ContextAttempts(bool skipFirst) {
    std::vector<ContextAttempt> attempts;
    const ContextAttempt all[] = {{ContextApi::GlCore33, false}, {ContextApi::Gles30, false}, {ContextApi::Gles30, true}};
    for (size_t i = skipFirst ? 1 : 0; i < std::size(all); ++i)
        if (Wanted(all[i])) attempts.push_back(all[i]);
    return attempts;
}

bool CreateContext(bool windowed, bool skipFirst) {
    DestroyContext();
    ReadGpuOptionsFromEnvironment();
    for (const ContextAttempt& attempt : ContextAttempts(skipFirst)) {
        // The software renderer needs no window system; the others follow the desktop.
        const ContextBackend& backend = windowed && !attempt.mSoftware ? SdlContextBackend() : EglContextBackend();
        if (TryAttempt(backend, attempt)) return true;
    }
    return false;
}

void DestroyContext() {
    if (g_ContextBackend == nullptr) return;
    g_ContextBackend->mDestroy();
    g_ContextBackend = nullptr;
    g_Gl = {};
}

bool HasContext() { return g_ContextBackend != nullptr; }

bool AttachContext() { return g_ContextBackend != nullptr && g_ContextBackend->mMakeCurrent(true); }

void DetachContext() {
    if (g_ContextBackend != nullptr) g_ContextBackend->mMakeCurrent(false);
}

void* LookUpGlFunction(const char* name) {
    return g_ContextBackend != nullptr ? g_ContextBackend->mLookup(name) : nullptr;
}

// Still answers with the last attempt after DestroyContext, which leaves g_ContextAttempt alone,
// so ask HasContext first.
ContextApi CurrentApi() { return g_ContextAttempt.mApi; }

std::string ContextName() {
    if (g_ContextBackend == nullptr) return {};
    const char* api = g_ContextAttempt.mApi == ContextApi::GlCore33 ? "OpenGL 3.3 core"
                      : g_ContextAttempt.mSoftware                 ? "OpenGL ES 3.0 (software)"
                                                                   : "OpenGL ES 3.0";
    return std::string(api) + " through " + g_ContextBackend->mName;
}

}  // namespace gpu

#pragma once
// One way of making a GL context: EGL without a window, or SDL's GL context on a hidden window.

#include "platform/gpu/gl_api.h"
#include "platform/gpu/gpu_context.h"

namespace gpu {

struct ContextBackend {
    const char* mName;  // "SDL", "EGL"
    bool (*mCreate)(const ContextAttempt& attempt);
    void (*mDestroy)();
    // The context current on the calling thread (true) or no context current there (false).
    bool (*mMakeCurrent)(bool current);
    GlLookup mLookup;
};

const ContextBackend& EglContextBackend();
const ContextBackend& SdlContextBackend();

}  // namespace gpu

// Contexts without a window through EGL: on Mesa's surfaceless platform (the GPU of the render
// node, or llvmpipe where there is none), on the software device for the software attempt, and
// on the default display with a 1 x 1 pbuffer where neither platform exists.

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstring>

#include "platform/gpu/context_backend.h"
#include "platform/gpu/state.h"

namespace gpu {

namespace {

bool HasExtension(const char* list, const char* name) {
    if (list == nullptr) return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + 1, name))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

template <typename Fn>
Fn Lookup(const char* name) {
    return reinterpret_cast<Fn>(eglGetProcAddress(name));
}

// The display of Mesa's software device, when EGL offers device enumeration.
EGLDisplay SoftwareDisplay(const char* clientExtensions) {
    if (!HasExtension(clientExtensions, "EGL_EXT_device_enumeration") ||
        !HasExtension(clientExtensions, "EGL_EXT_platform_device"))
        return EGL_NO_DISPLAY;
    auto queryDevices = Lookup<PFNEGLQUERYDEVICESEXTPROC>("eglQueryDevicesEXT");
    auto queryString = Lookup<PFNEGLQUERYDEVICESTRINGEXTPROC>("eglQueryDeviceStringEXT");
    auto platformDisplay = Lookup<PFNEGLGETPLATFORMDISPLAYEXTPROC>("eglGetPlatformDisplayEXT");
    if (queryDevices == nullptr || queryString == nullptr || platformDisplay == nullptr) return EGL_NO_DISPLAY;
    EGLDeviceEXT devices[16];
    EGLint count = 0;
    if (!queryDevices(16, devices, &count)) return EGL_NO_DISPLAY;
    for (EGLint i = 0; i < count; ++i)
        if (HasExtension(queryString(devices[i], EGL_EXTENSIONS), "EGL_MESA_device_software"))
            return platformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[i], nullptr);
    return EGL_NO_DISPLAY;
}

EGLDisplay OpenDisplay(bool software) {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (software) return SoftwareDisplay(clientExtensions);
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto platformDisplay = Lookup<PFNEGLGETPLATFORMDISPLAYEXTPROC>("eglGetPlatformDisplayEXT");
        if (platformDisplay != nullptr) return platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

void Destroy() {
    if (g_EglDisplay == EGL_NO_DISPLAY) return;
    eglMakeCurrent(g_EglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (g_EglContext != EGL_NO_CONTEXT) eglDestroyContext(g_EglDisplay, g_EglContext);
    if (g_EglSurface != EGL_NO_SURFACE) eglDestroySurface(g_EglDisplay, g_EglSurface);
    // The display stays initialised for the life of the process: terminating it unloads the
    // driver, and what the driver still holds then looks like the engine's leak to a leak
    // checker. Initialising it again for the next attempt is allowed and changes nothing.
    eglReleaseThread();
    g_EglDisplay = EGL_NO_DISPLAY;
    g_EglContext = EGL_NO_CONTEXT;
    g_EglSurface = EGL_NO_SURFACE;
}

bool Create(const ContextAttempt& attempt) {
    const bool es = attempt.mApi == ContextApi::Gles30;
    EGLDisplay display = OpenDisplay(attempt.mSoftware);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return false;
    g_EglDisplay = display;
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        Destroy();
        return false;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE,
                                       es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT, EGL_RED_SIZE, 8,
                                       EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        Destroy();
        return false;
    }
    const EGLint glAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                   EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
    const EGLint esAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    g_EglContext = eglCreateContext(display, config, EGL_NO_CONTEXT, es ? esAttributes : glAttributes);
    if (g_EglContext == EGL_NO_CONTEXT) {
        Destroy();
        return false;
    }
    // Without surfaceless contexts the context still needs a surface to be made current.
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context")) {
        const EGLint pbuffer[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        g_EglSurface = eglCreatePbufferSurface(display, config, pbuffer);
        if (g_EglSurface == EGL_NO_SURFACE) {
            Destroy();
            return false;
        }
    }
    if (!eglMakeCurrent(display, g_EglSurface, g_EglSurface, g_EglContext)) {
        Destroy();
        return false;
    }
    return true;
}

// The client API is bound per thread, and a release lets go of the context of the bound API
// only, so a thread binds the context's API before it takes or releases it.
bool MakeCurrent(bool current) {
    if (g_EglDisplay == EGL_NO_DISPLAY) return false;
    if (!eglBindAPI(g_ContextAttempt.mApi == ContextApi::Gles30 ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) return false;
    if (!current) return eglMakeCurrent(g_EglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
    return eglMakeCurrent(g_EglDisplay, g_EglSurface, g_EglSurface, g_EglContext) == EGL_TRUE;
}

void* LookUpGl(const char* name) { return reinterpret_cast<void*>(eglGetProcAddress(name)); }

}  // namespace

const ContextBackend& EglContextBackend() {
    static const ContextBackend backend{"EGL", &Create, &Destroy, &MakeCurrent, &LookUpGl};
    return backend;
}

}  // namespace gpu

// SDL's GL context on the desktop, made on a hidden window of its own: SDL does not let one
// window be drawn both through its surface (where the game windows show the CPU picture) and
// through GL.

#include <SDL.h>

#include "platform/gpu/context_backend.h"
#include "platform/gpu/state.h"

namespace gpu {

namespace {

void Destroy() {
    if (g_SdlContext != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(g_SdlContext));
    if (g_SdlWindow != nullptr) SDL_DestroyWindow(static_cast<SDL_Window*>(g_SdlWindow));
    g_SdlContext = nullptr;
    g_SdlWindow = nullptr;
}

bool Create(const ContextAttempt& attempt) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const bool es = attempt.mApi == ContextApi::Gles30;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("kavori gpu", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) return false;
    g_SdlWindow = window;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        Destroy();
        return false;
    }
    g_SdlContext = context;
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        Destroy();
        return false;
    }
    return true;
}

bool MakeCurrent(bool current) {
    if (g_SdlContext == nullptr) return false;
    auto* window = static_cast<SDL_Window*>(g_SdlWindow);
    return SDL_GL_MakeCurrent(window, current ? static_cast<SDL_GLContext>(g_SdlContext) : nullptr) == 0;
}

void* LookUpGl(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace

const ContextBackend& SdlContextBackend() {
    static const ContextBackend backend{"SDL", &Create, &Destroy, &MakeCurrent, &LookUpGl};
    return backend;
}

}  // namespace gpu

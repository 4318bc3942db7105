#pragma once
// The GL context the GPU path draws with. It never shows anything itself: every picture goes
// to frame buffers and is read back. On the desktop the context comes from SDL (a hidden
// window of its own, so the game windows keep their plain surfaces); headless, and for the
// software attempt, from EGL without a window (surfaceless, else a 1 x 1 pbuffer).

#include <cstdint>
#include <string>
#include <vector>

namespace gpu {

enum class ContextApi : uint8_t { GlCore33, Gles30 };

struct ContextAttempt {
    ContextApi mApi = ContextApi::GlCore33;
    bool mSoftware = false;  // Mesa's software renderer through EGL's device platform
};

// The attempts in order: OpenGL 3.3 core (left out when skipFirst), OpenGL ES 3.0, OpenGL ES
// 3.0 on the software renderer; KAVORI_GPU may narrow the list or empty it.
std::vector<ContextAttempt> ContextAttempts(bool skipFirst);

// Makes the context of the first attempt that succeeds current on the calling thread and
// loads the GL entry points; false when every attempt failed (nothing is left behind).
bool CreateContext(bool windowed, bool skipFirst);
void DestroyContext();
bool HasContext();
// A context is current on one thread at a time: the thread that made it lets go of it
// (DetachContext) before another takes it (AttachContext), as the frame thread does. Both do
// nothing without a context; AttachContext is false when the context cannot be taken.
bool AttachContext();
void DetachContext();
ContextApi CurrentApi();
// A GL entry point of the current context (for a library that draws with it); null without one.
void* LookUpGlFunction(const char* name);
// What draws: "OpenGL 3.3 core through SDL", "OpenGL ES 3.0 through EGL", "OpenGL ES 3.0
// (software) through EGL"; empty without a context.
std::string ContextName();

}  // namespace gpu

/*
 * Ends the engine in a fixed order on the calling thread, and can start the executable anew as a
 * separate process. Both waits come first, so nothing is released until the sound thread's done
 * flag is set and the frame thread has been waited for. The GL context is then attached here
 * before the GPU resources go, and the window is destroyed last.
 */
#include "shell/shutdown.h"

#include "core/frame_log.h"
#include "core/state.h"
#include "core/worker_pool.h"
#include "display/gpu_setup.h"
#include "graphics/models/model_bridge.h"
#include "movie/movie_startup.h"
#include "platform/gpu/gpu_context.h"
#include "platform/os/clock.h"
#include "platform/os/process.h"
#include "menus/menus_startup.h"
#include "shell/run_loop.h"
#include "sound/sound_startup.h"
#include "text/text_startup.h"
#include "window/main_window.h"

namespace {

void WaitForSoundThread() {
    for (;;) {
        {
            // The lock's scope ends before the sleep, so other threads can take g_EngineLock
            // between two polls.
            std::lock_guard lock(g_EngineLock);
            if (g_SoundThreadDone != 0) return;
        }
        os::SleepMs(1);
    }
}

}  // namespace

void ShutdownEngine() {
    WaitForSoundThread();
    WaitForFrameThread();
    CloseFrameLog();
    // The frame thread has let go of the GL context; the device is released from here.
    gpu::AttachContext();
    g_QuitRequested = true;
    StopWorkerPool();
    ReleaseModelBridge();
    ReleaseGpuDrawing();
    ShutdownMovies();
    ReleaseSoundDevice();
    ShutdownMenus();
    ReleaseFonts();
    DestroyMainWindow();
}

bool RestartEngine(const std::string& executable, const std::vector<std::string>& engineArgs,
                   const std::string& startFolder) {
    return os::SpawnProcess(executable, engineArgs, startFolder);
}

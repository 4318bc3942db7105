/*
 * Holds the shell's shared variables and their starting values. ResetShellState assigns those
 * values again, so each stands in two places that have to be changed together. The engine lock is
 * the one variable defined here that the reset leaves alone.
 */
#include "core/state.h"

std::string g_ExePath;
std::string g_ExeDir;
std::string g_ExeDirNative;
std::string g_InstanceName;
std::string g_FolderInstanceName;
std::string g_ProjectFolder;
std::string g_AppDataFolder;
std::string g_DocumentsFolder;
std::array<std::string, 9> g_Arguments;

bool g_Running = true;
std::atomic<bool> g_QuitRequested = false;
bool g_FrameSuspended = false;
bool g_AppendedData = false;
bool g_ReleaseData = false;
bool g_ScreenSaverMode = false;
bool g_ThreadedFrame = false;
bool g_DebugMode = false;
uint8_t g_SoundMode = 0;
uint8_t g_OsVersionCode = 255;
uint64_t g_ScriptPassCount = 0;
uint64_t g_FrameCallCount = 0;
bool g_RunAgain = false;
bool g_SkipRender = false;
bool g_SkipRenderNext = false;
bool g_FirstFrameDone = false;
uint8_t g_DesktopRedrawCount = 0;
uint8_t g_PopupMenuRequest = 0;
int32_t g_PopupMenuX = 0;
int32_t g_PopupMenuY = 0;
bool g_RestartRequested = false;
int8_t g_SoundThreadDone = -1;
int8_t g_FrameThreadDone = -1;
bool g_ReadOnlyFolder = false;
bool g_ShaderMode = false;
bool g_GpuDrawing = false;
uint8_t g_GpuFilter = 0;

// PaceFrame takes a rate of 0 or less as 1 per second.
int32_t g_FrameRate = 60;
bool g_FrameSkipEnabled = true;
// The low 16 bits carry the fraction of a millisecond to the next frame. At 60 per second the
// period is 1092266: the first frame gets 16 ms and leaves 43690, and the second reaches 1135956,
// which is 17 ms.
uint32_t g_FrameAccumulator = 0;
// Left at 0, the first PaceFrame normally sees a delay of 250 ms or more and moves the base to the
// present without a skip.
uint32_t g_FrameBaseTime = 0;
uint32_t g_FrameStartTime = 0;
uint32_t g_FrameTime = 0;

uint32_t g_AppendedPackOffset = 0;
uint32_t g_AppendedBlockOffset = 0;

std::mutex g_EngineLock;

std::string g_ErrorFile;
int32_t g_ErrorLine = 1;
std::string g_ErrorDialogCaption = "KAVORI Debug Info.";
bool g_ErrorDialogShown = false;
std::optional<std::mt19937> g_RandomGenerator;

// Takes no lock and most of these are plain variables, so no other thread may be using them during
// the call.
void ResetShellState() {
    g_ExePath.clear();
    g_ExeDir.clear();
    g_ExeDirNative.clear();
    g_InstanceName.clear();
    g_FolderInstanceName.clear();
    g_ProjectFolder.clear();
    g_AppDataFolder.clear();
    g_DocumentsFolder.clear();
    for (auto& a : g_Arguments) a.clear();
    g_Running = true;
    g_QuitRequested = false;
    g_FrameSuspended = false;
    g_AppendedData = false;
    g_ReleaseData = false;
    g_ScreenSaverMode = false;
    g_ThreadedFrame = false;
    g_DebugMode = false;
    g_SoundMode = 0;
    g_OsVersionCode = 255;
    g_ScriptPassCount = 0;
    g_FrameCallCount = 0;
    g_RunAgain = false;
    g_SkipRender = false;
    g_SkipRenderNext = false;
    g_FirstFrameDone = false;
    g_DesktopRedrawCount = 0;
    g_PopupMenuRequest = 0;
    g_PopupMenuX = 0;
    g_PopupMenuY = 0;
    g_RestartRequested = false;
    g_SoundThreadDone = -1;
    g_FrameThreadDone = -1;
    g_ReadOnlyFolder = false;
    g_ShaderMode = g_GpuDrawing = false;
    g_GpuFilter = 0;
    g_FrameRate = 60;
    g_FrameSkipEnabled = true;
    g_FrameAccumulator = 0;
    g_FrameBaseTime = 0;
    g_FrameStartTime = 0;
    g_FrameTime = 0;
    g_AppendedPackOffset = 0;
    g_AppendedBlockOffset = 0;
    g_ErrorFile.clear();
    g_ErrorLine = 1;
    g_ErrorDialogCaption = "KAVORI Debug Info.";
    g_ErrorDialogShown = false;
    // Drops the generator together with its position in the sequence.
    g_RandomGenerator.reset();
}

#pragma once
// The process-wide state of the engine shell: paths, the run flags, frame timing and the
// engine lock. Defined together in state.cpp; ResetShellState() gives a test a clean start.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>

#include "core/frame_log.h"

// Paths as the engine names them: Shift-JIS bytes, lower-case ASCII, backslashes, a trailing
// backslash on folders. g_ExeDirNative is the same folder as a path the system can open.
extern std::string g_ExePath;
extern std::string g_ExeDir;
extern std::string g_ExeDirNative;
extern std::string g_InstanceName;
extern std::string g_FolderInstanceName;
extern std::string g_ProjectFolder;
extern std::string g_AppDataFolder;
extern std::string g_DocumentsFolder;

// The nine command-line slots; argument 0 is the program.
extern std::array<std::string, 9> g_Arguments;

extern bool g_Running;
// Raised by any thread and read by all of them: after a failure only by the reports and
// QuitAfterFailure (core/error_report.h), at a normal end where that end happens.
extern std::atomic<bool> g_QuitRequested;
// A failure without a report of its own ended the run (QuitAfterFailure); the exit code says so.
extern std::atomic<bool> g_QuitAfterFailure;
extern bool g_FrameSuspended;
extern bool g_AppendedData;
extern bool g_ReleaseData;
extern bool g_ScreenSaverMode;
extern bool g_ThreadedFrame;
extern bool g_DebugMode;
extern uint8_t g_SoundMode;
extern uint8_t g_OsVersionCode;
extern uint64_t g_ScriptPassCount;
extern uint64_t g_FrameCallCount;
extern bool g_RunAgain;
extern bool g_SkipRender;
extern bool g_SkipRenderNext;
extern bool g_FirstFrameDone;
extern uint8_t g_DesktopRedrawCount;
extern uint8_t g_PopupMenuRequest;
extern int32_t g_PopupMenuX;
extern int32_t g_PopupMenuY;
extern bool g_RestartRequested;
extern int8_t g_SoundThreadDone;
extern int8_t g_FrameThreadDone;
extern bool g_ReadOnlyFolder;
// The GPU path. Shader mode: texture layers and character models are also drawn by the GPU and
// read back into one layer (on while the model library is bound); GPU drawing: drawing method
// 0 or 1 of the user settings. g_GpuFilter is 3, 2, 1, 0 for drawing methods 0..3. The start-up
// clears both switches when the GPU device cannot be set up.
extern bool g_ShaderMode;
extern bool g_GpuDrawing;
extern uint8_t g_GpuFilter;

// Frame timing, owned by PaceFrame.
extern int32_t g_FrameRate;
extern bool g_FrameSkipEnabled;
extern uint32_t g_FrameAccumulator;
extern uint32_t g_FrameBaseTime;
extern uint32_t g_FrameStartTime;
extern uint32_t g_FrameTime;
// The frame log of --frame-log, written by the thread that runs the frames.
extern FrameLog g_FrameLog;

// The offset of the pack archive inside the executable's appended block, when there is one.
extern uint32_t g_AppendedPackOffset;
extern uint32_t g_AppendedBlockOffset;

// The one process-wide lock: the thread-state bytes, the drag-and-drop list and the sound
// command queue.
extern std::mutex g_EngineLock;

// Error reports: the location of the last report with location, the dialog caption and
// whether the dialog has been shown in this process.
extern std::string g_ErrorFile;  // empty: none
extern int32_t g_ErrorLine;
extern std::string g_ErrorDialogCaption;
extern bool g_ErrorDialogShown;

// The engine's random numbers (MATH 20 and the shuffle effect share them); seeded from the
// clock at start-up, or with the generator's default seed when a test draws before any seeding.
extern std::optional<std::mt19937> g_RandomGenerator;

void ResetShellState();

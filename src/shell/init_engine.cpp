/*
 * Brings the engine up in one fixed sequence: arguments and settings, special modes, packs and
 * folder guard, compiled configuration, confinement, window, sound, script data and last the
 * threads. Later steps read globals that earlier ones fill, so moving a step can make it work on
 * stale values. Each early exit goes through Stop, which records whether the end counts as normal
 * or as an error, and LastStartStop hands that on for the exit code. Nothing is undone here on a
 * stop; that is left to the shutdown.
 */
#include "shell/init_engine.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/math_command.h"
#include "common/cp932.h"
#include "common/sjis.h"
#include "config/compiled_config.h"
#include "config/save_folder.h"
#include "config/state.h"
#include "config/user_settings.h"
#include "core/error_report.h"
#include "core/frame_log.h"
#include "core/state.h"
#include "core/worker_pool.h"
#include "devtools/compiler_bridge.h"
#include "devtools/editor_launch.h"
#include "display/display_startup.h"
#include "display/gpu_setup.h"
#include "display/screenshot.h"
#include "graphics/graphics_startup.h"
#include "graphics/layers/layer_startup.h"
#include "graphics/models/model_bridge.h"
#include "menus/menus_startup.h"
#include "movie/movie_frame.h"
#include "movie/state.h"
#include "platform/audio/audio.h"
#include "platform/os/clock.h"
#include "platform/os/executable.h"
#include "platform/os/file_system.h"
#include "platform/os/system.h"
#include "platform/ui/english_texts.h"
#include "platform/ui/message_box.h"
#include "platform/video/video.h"
#include "resource/pack_registry.h"
#include "script/compiled_data.h"
#include "script/expression.h"
#include "script/object_roots.h"
#include "script/script_timers.h"
#include "shell/command_slots.h"
#include "shell/confinement_plan.h"
#include "shell/debug_corner_guard.h"
#include "shell/engine_options.h"
#include "shell/instance_guards.h"
#include "shell/pause_state.h"
#include "shell/run_loop.h"
#include "shell/special_starts.h"
#include "shell/subsystem_links.h"
#include "sound/sound_startup.h"
#include "sound/state.h"
#include "text/message_hooks.h"
#include "text/text_startup.h"
#include "window/display_fit.h"
#include "window/main_window.h"
#include "window/window_startup.h"

namespace {

// Written by Stop and cleared at the top of InitEngine, so it describes the latest start.
StartStop g_LastStop = StartStop::None;
// The one-time tables of this start are built (the compiler bridge may build them while the
// compiler works).
bool g_OneTimeTablesBuilt = false;

int8_t Stop(StartStop kind) {
    g_LastStop = kind;
    return 1;
}

// May be called twice in one start: by the compiler bridge while it works, and by InitEngine
// afterwards. The flag makes the second call do nothing, and InitEngine clears it for a new start.
void BuildOneTimeTables() {
    if (g_OneTimeTablesBuilt) return;
    g_OneTimeTablesBuilt = true;
    BuildBlendTables();
    BuildExpressionTables();
    SetUpFonts();
    ProbeSoundLibrary();
}

// Whether a folder can be written: a temporary file is made and removed again.
bool FolderWritable(const std::string& folder) {
    os::File probe;
    std::string made;
    if (probe.OpenTemporary(folder + "/ini", made) != 0) return false;
    probe.Close();
    // The file is closed first, and the result of its removal is the answer.
    return os::RemoveFile(made);
}

// All slots are cleared first, so a shorter argument list leaves nothing of an earlier one behind.
// Arguments beyond the size of g_Arguments are dropped.
void CopyArguments(const EngineOptions& options) {
    for (auto& slot : g_Arguments) slot.clear();
    for (size_t i = 0; i < options.mGameArgs.size() && i < g_Arguments.size(); ++i)
        g_Arguments[i] = Utf8ToCp932(options.mGameArgs[i]);
}

// Looks at slot 1, the second entry of mGameArgs, without regard to case; an option in another
// slot is not seen.
bool ArgumentIs(const char* option) { return SjisEqualNoCase(g_Arguments[1], option); }

struct GameScreen {
    int32_t mWidth, mHeight;
};

// The game size from the compiled configuration; 0 x 0 there (and a screen-saver build) means
// the desktop's size.
GameScreen ChooseGameScreen(const video::DesktopInfo& desktop) {
    // Reads values of the compiled configuration, so it may be called only after
    // ReadCompiledConfig.
    if (g_GameSizeFromDesktop || g_ScreenSaverMode) return {desktop.mWidth, desktop.mHeight};
    return {g_GameWidth, g_GameHeight};
}

}  // namespace

StartStop LastStartStop() { return g_LastStop; }

int8_t InitEngine(const EngineOptions& options) {
    g_LastStop = StartStop::None;
    g_OneTimeTablesBuilt = false;
    CopyArguments(options);
    ReadUserSettings();
    SelectSaveFolder();
    SelectPrimitiveTier();

    g_OsVersionCode = os::OsVersionCode();
    // Only the number is settled here; the pool itself starts near the end, after the confinement.
    int32_t workers = ChooseWorkerCount(os::ProcessorCount());
    video::DesktopInfo desktop = video::GetDesktop();
    // Codes 1 to 19 are refused with a box; 0 and everything from 20 up go on.
    if (g_OsVersionCode >= 1 && g_OsVersionCode <= 19) {
        ui::MessageBox(ui::EngineCaption(Utf8ToCp932("エラー")), EngineText(Utf8ToCp932("Windows95/NT3.5/NT4 では起動できません。")),
                       ui::kMbOk | ui::kMbSystemModal);
        return Stop(StartStop::Error);
    }

    // This mode and /info return before packs are registered and before the folder guard is taken.
    if (ArgumentIs("/kscfg")) return Stop(StartSettingsProgram() ? StartStop::Normal : StartStop::Error);
    if (ArgumentIs("/info")) {
        ShowLibraryNotice();
        return Stop(StartStop::Normal);
    }

    if (RegisterPackArchives() != 0) return Stop(StartStop::Error);

    // A copy already running on this folder has been asked to raise its window, so this start ends
    // normally and not as an error.
    if (!g_AppendedData && !AcquireFolderGuard()) return Stop(StartStop::Normal);

    if (g_ReleaseData) {
        g_ProjectFolder = g_ExeDir;
    } else if (RunCompilerBridge(&BuildOneTimeTables) != 0) {
        return Stop(StartStop::Error);
    }
    // Does the work for release data, or when the bridge did not call it; otherwise it returns at
    // once.
    BuildOneTimeTables();

    // The project folder is the current folder, in a development run as in a released game.
    g_ReadOnlyFolder = !FolderWritable(".");

    os::ExecutableResources resources = os::ReadExecutableResources();
    // Both an absent size and one above 4 stop the start; exactly 4 passes.
    if (!resources.mBinSize || *resources.mBinSize > 4) {
        ShowMessageBox({}, "IDR miss.");
        return Stop(StartStop::Error);
    }

    if (ReadCompiledConfig() != 0) return Stop(StartStop::Error);
    NameSharedEngineSaveFolder();
    // The frame log is opened before the confinement, which may refuse to create a file outside
    // the game's folders; a file open before it stays writable.
    if (!options.mFrameLogFile.empty()) {
        // The failure is an errno value, which strerror turns into text for the message.
        if (int failure = OpenFrameLog(options.mFrameLogFile); failure != 0) {
            std::fprintf(stderr, "kavori: cannot write the frame log %s (%s)\n", options.mFrameLogFile.c_str(),
                         std::strerror(failure));
            return Stop(StartStop::Error);
        }
    }
    // Before any script runs and before any other thread starts, which would stay unconfined.
    ConfineGame(options);

    // A game larger than the desktop in either direction is displayed at half the desktop's size:
    // 2560 x 1440 on a 1920 x 1080 desktop gives 960 x 540. The game's own size still goes to
    // CreateMainWindow unchanged.
    GameScreen screen = ChooseGameScreen(desktop);
    int32_t displayWidth = screen.mWidth, displayHeight = screen.mHeight;
    if (screen.mWidth > desktop.mWidth || screen.mHeight > desktop.mHeight)
        displayWidth = desktop.mWidth / 2, displayHeight = desktop.mHeight / 2;
    if (!ResizeScreenBuffer(displayWidth, displayHeight)) return Stop(StartStop::Error);

    if (!CreateMainWindow(g_WindowTitle, screen.mWidth, screen.mHeight, displayWidth, displayHeight,
                          g_ShowAtFirstFrame != 0)) {
        ui::MessageBox(ui::EngineCaption(Utf8ToCp932("エラー")), EngineText(Utf8ToCp932("ウィンドウが生成できませんでした。")),
                       ui::kMbOk);
        return Stop(StartStop::Error);
    }

    StartLayerTree();
    StartDisplay();
    // These are only requests; RunFrame takes the due ones at the end of a frame, after
    // presentation.
    for (const ScreenshotOption& shot : options.mScreenshots) RequestScreenshot(shot.mFile, shot.mFrame);
    StartMenus();
    SetScreenshotOverlay(&DrawMovieOverPicture);
    CreateObjectRoots();
    if (!StartWindows(options.mRecordFile, options.mReplayFile)) return Stop(StartStop::Error);

    // Mode 2 demands a sound device and stops without one; other non-zero modes go on silently.
    // From here on the value is 1 with a device and 0 without.
    if (g_SoundMode != 0) {
        bool required = g_SoundMode == 2;
        g_SoundMode = CreateSoundDevice() == 0 ? 1 : 0;
        if (g_SoundMode == 0 && required) return Stop(StartStop::Error);
    }
    if (!options.mAudioCaptureFile.empty()) {
        // Without sound the capture is only reported as empty and the game still runs; a capture
        // that cannot be started stops it.
        if (g_SoundMode == 0) {
            std::fprintf(stderr, "kavori: the game plays no sound, so %s stays empty\n", options.mAudioCaptureFile.c_str());
        } else if (!audio::StartCapture(options.mAudioCaptureFile)) {
            std::fprintf(stderr, "kavori: cannot write the audio capture %s\n", options.mAudioCaptureFile.c_str());
            return Stop(StartStop::Error);
        }
    }

    RecordLocalStartTime();
    // A game that ships the model library draws its texture layers and models on the GPU; full
    // screen then keeps the desktop's resolution.
    if (InitModelBridge(g_ExeDirNative)) {
        g_ShaderMode = true;
        g_GpuDrawing = false;
        g_ChangeResolution = false;
    }
    // Together with the hook on the next line this completes the pause handling: the first
    // supplies the wait round, the second moves the script timers on by the paused time.
    InstallPausedWait();
    SetPauseEndedHook(AddPausedTimeToScriptTimers);
    InstallErrorLocation();
    SetErrorEditorLauncher(&OpenErrorInEditor);
    InstallDebugCornerGuard();

    BindCommandSlots();
    InstallMessageHooks();
    LinkSubsystems();
    SeedRandomGenerators();
    if (LoadCompiledData() != 0) {
        RequestQuit();
        return Stop(StartStop::Error);
    }

    if (!StartWorkerPool(workers)) return Stop(StartStop::Error);
    // Set before the sound thread starts, so the function is in place when that thread begins to
    // run.
    g_SoundWindowActive = MainWindowActive;
    g_MovieWindowActive = MainWindowActive;
    if (StartSoundThread() != 0) return Stop(StartStop::Error);
    StartScriptTimers(os::ClockMs());
    SetUpGpuDrawing();
    // SetUpGpuDrawing gives no result that is tested here; a quit requested by now, in whatever
    // step, turns the start into a failed one.
    if (g_QuitRequested) return Stop(StartStop::Error);
    // After the GPU device, so that the frame thread's frames find it made and take its context.
    if (g_ThreadedFrame && !StartFrameThread()) return Stop(StartStop::Error);
    return 0;
}

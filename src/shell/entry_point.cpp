#include "shell/entry_point.h"

#include <cstdio>

#include "common/cp932.h"
#include "config/state.h"
#include "core/error_report.h"
#include "core/state.h"
#include "platform/os/clock.h"
#include "platform/os/file.h"
#include "platform/os/paths.h"
#include "platform/os/quit_signals.h"
#include "platform/ui/language.h"
#include "platform/ui/message_box.h"
#include "platform/video/video.h"
#include "debugger/debug_session.h"
#include "shell/appended_data.h"
#include "shell/confinement_plan.h"
#include "shell/crash_context.h"
#include "shell/debugger_links.h"
#include "shell/engine_options.h"
#include "shell/game_chooser.h"
#include "shell/game_paths.h"
#include "shell/init_engine.h"
#include "shell/instance_guards.h"
#include "shell/recent_games.h"
#include "shell/run_loop.h"
#include "shell/shutdown.h"
#include "shell/special_starts.h"
#include "sound/state.h"
#include "text/dialog_text_painter.h"
#include "text/text_hook.h"

namespace {

constexpr int kExitNormal = 0;
constexpr int kExitError = 1;
constexpr int kExitFrameLimit = 2;
// Headless with no game to play: the usage is all there is to say.
constexpr int kExitNoGame = 2;

bool StartPlatform(const EngineOptions& options) {
    if (options.mVirtualClock) os::UseVirtualClock();
    ui::SetHeadless(options.mHeadless);
    ui::SetLanguage(ui::LanguageOfProcess());
    InstallDialogTextPainter();
    if (std::optional<TextHookMode> hook = ParseTextHookMode(options.mTextHook)) SetTextHookMode(*hook);
    if (!options.mAnswersFile.empty()) {
        if (int error = ui::LoadAnswers(options.mAnswersFile); error != 0) {
            std::fprintf(stderr, "kavori: cannot read the answers file %s: %s\n", options.mAnswersFile.c_str(),
                         os::ReadFailureText(error, ui::kLargestAnswersFile).c_str());
            return false;
        }
    }
    video::DriverOptions driver;
    driver.mHeadless = options.mHeadless;
    driver.mDesktopWidth = options.mDesktopWidth;
    driver.mDesktopHeight = options.mDesktopHeight;
    if (!video::Init(driver)) {
        std::fprintf(stderr, "kavori: the video system cannot start (no display?); try --headless\n");
        return false;
    }
    return true;
}

bool AnyFatalReport() {
    for (const auto& report : ReportedErrors())
        if (report.mFatal) return true;
    return false;
}

// "/opt/kavori" gives "/opt", "/kavori" gives "/" and a bare "kavori" gives ".".
std::string DirectoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
}

int RunGame(const EngineOptions& options) {
    const std::string& startFolder = options.mStartFolder;
    if (!AcquireStartGuard()) {
        std::fprintf(stderr, "kavori: another start of this game did not finish; try again\n");
        return kExitNormal;
    }

    std::string exePath = os::ExecutablePath();
    AppendedDataCheck appended = CheckOwnAppendedData();
    std::string gameFolder = ChooseGameFolder(DirectoryOf(exePath), options.mGameDir, appended.mAppended);
    BuildPaths(exePath, gameFolder);

    if (!AcquireExecutableGuard()) {
        ReleaseAllGuards();
        return kExitNormal;
    }
    ReleaseStartGuard();
    if (!os::ChangeFolder(g_ExeDirNative)) {
        std::fprintf(stderr, "kavori: cannot open the game folder %s\n", g_ExeDirNative.c_str());
        ReleaseAllGuards();
        return kExitError;
    }

    if (appended.mOffsetMissing) {
        ShowMessageBox({}, "FS");
        ReleaseAllGuards();
        return kExitNormal;
    }
    g_ScreenSaverMode = appended.mScreenSaver;
    if (appended.mAppended) {
        g_AppendedData = true;
        g_ReleaseData = true;
        g_AppendedBlockOffset = appended.mBlockOffset;
        g_AppendedPackOffset = appended.mPackOffset;
    }

    if (g_ScreenSaverMode) {
        std::vector<const char*> argv;
        for (const auto& arg : options.mGameArgs) argv.push_back(arg.c_str());
        if (RunScreenSaverMode(static_cast<int>(argv.size()), argv.data()) == ScreenSaverStart::Exit) {
            ReleaseAllGuards();
            return kExitNormal;
        }
    }

    int exitCode = kExitNormal;
    if (InitEngine(options) == 0) {
        if (DebuggerStarted()) WaitForDebugConfiguration();
        // A game played on the desktop is one the game chooser offers next time.
        if (!options.mHeadless && !g_AppendedData)
            RememberRecentGame(RecentGamesFile(), {g_ExeDirNative, Cp932ToUtf8(g_WindowTitle)});
        if (RunLoop(options.mFrames)) exitCode = kExitFrameLimit;
    } else if (LastStartStop() == StartStop::Error) {
        exitCode = kExitError;
    }
    ShutdownEngine();
    ReleaseAllGuards();

    // An error of the sound thread stops the engine like a fatal report.
    bool failed = AnyFatalReport() || g_QuitAfterFailure || g_SoundErrorNumber != 0;
    if (exitCode == kExitNormal && LastStartStop() != StartStop::Normal && failed) exitCode = kExitError;
    // A run ended by a quit signal is not started again.
    if (g_RestartRequested && os::QuitSignalNumber() == 0 && !RestartEngine(exePath, options.mEngineArgs, startFolder))
        std::fprintf(stderr, "kavori: the game could not be started again\n");
    return exitCode;
}

// Whether no game is to be found: the executable's own folder holds none (no appended data
// either) and no --game names one.
bool NoGameFound(const EngineOptions& options) {
    return options.mGameDir.empty() && !CheckOwnAppendedData().mAppended &&
           !HoldsGameData(DirectoryOf(os::ExecutablePath()));
}

// The debugger, the platform and the game (or the choice of one), each ended in reverse order.
int RunWithPlatform(EngineOptions& options) {
    // A debugger's launch request may name the game.
    if (!StartScriptDebugger(options)) return kExitError;
    bool noGame = NoGameFound(options);
    if (noGame && options.mHeadless) {
        std::fprintf(stderr, "kavori: no game here: %s holds no game data and no --game names one\n\n%s",
                     DirectoryOf(os::ExecutablePath()).c_str(), EngineUsageText());
        EndDebugger(kExitNoGame);
        return kExitNoGame;
    }
    if (!StartPlatform(options)) {
        EndDebugger(kExitError);
        return kExitError;
    }
    if (noGame) {
        std::optional<std::string> chosen = ChooseGame(LoadRecentGames(RecentGamesFile()));
        if (!chosen) {
            EndDebugger(kExitNormal);
            video::Shutdown();
            return kExitNormal;
        }
        options.mGameDir = *chosen;
        // A restart plays the chosen game again.
        options.mEngineArgs.insert(options.mEngineArgs.begin(), {"--game", *chosen});
    }
    int exitCode = RunGame(options);
    video::Shutdown();
    EndDebugger(exitCode);
    return exitCode;
}

}  // namespace

int KavoriMain(int argc, char** argv) {
    EngineOptions options;
    std::string error;
    if (!ParseEngineOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "kavori: %s\n\n%s", error.c_str(), EngineUsageText());
        return kExitError;
    }
    if (options.mHelp) {
        std::fputs(EngineUsageText(), stdout);
        return kExitNormal;
    }
    if (options.mVersion) {
        std::fputs(EngineVersionText().c_str(), stdout);
        return kExitNormal;
    }
    options.mStartFolder = os::CurrentFolder();
    // The starter of a confined game is forked while the process has one thread.
    PrepareGameConfinement(options);
    // SIGTERM, SIGINT and SIGHUP are the desktop's requests to end, not crashes: they end the
    // run in its order, and the process by that signal after the shutdown.
    InstallEngineCrashReport();
    os::InstallQuitSignals();
    const int exitCode = RunWithPlatform(options);
    // What the crash report describes goes with the objects the ending process destroys; a
    // fatal signal after this point (a leak check at exit) is reported without it.
    EndEngineCrashReport();
    os::EndByQuitSignal();
    return exitCode;
}

#pragma once
// The engine's own command-line options. They start with "--" and are taken out before the
// game's arguments fill the nine argument slots, so "/kscfg" and "/info" stay argument 1.

#include <cstdint>
#include <string>
#include <vector>

// A screenshot asked for by --screenshot FILE@FRAME.
struct ScreenshotOption {
    std::string mFile;
    uint64_t mFrame = 0;
};

// The build's default for --confine (the CMake option KAVORI_CONFINE_BY_DEFAULT).
#ifdef KAVORI_CONFINE_BY_DEFAULT
inline constexpr bool kConfineByDefault = true;
#else
inline constexpr bool kConfineByDefault = false;
#endif

struct EngineOptions {
    std::string mGameDir;
    bool mHeadless = false;
    bool mVirtualClock = false;
    int64_t mFrames = -1;  // end after this many frames with exit code 2; -1: no limit
    std::string mAnswersFile;
    std::string mAudioCaptureFile;  // the mixer's output as a WAVE file
    std::string mRecordFile;  // the input journal to write
    std::string mReplayFile;  // the input journal to play back instead of the desktop's input
    std::string mFrameLogFile;  // one line per frame: when it began, its composition and presentation
    std::string mTextHook;    // "stdout" or "clipboard": where shown messages go as UTF-8
    std::vector<ScreenshotOption> mScreenshots;  // the composed picture as PNG at these frames
    bool mDebugAdapter = false;  // the Debug Adapter Protocol on standard input and output
    int32_t mDebugPort = -1;     // the Debug Adapter Protocol on 127.0.0.1:port; -1: none
    int32_t mDesktopWidth = 1920;
    int32_t mDesktopHeight = 1080;
    // Confinement (--confine, --no-confine): scripts' files stay in the game's folders, only the
    // settings program and the desktop's opener start. A packager sets the default.
    bool mConfine = kConfineByDefault;
    bool mHelp = false;
    bool mVersion = false;
    // The engine options as given, and the folder the engine was started in, for a restart of
    // the same game.
    std::vector<std::string> mEngineArgs;
    std::string mStartFolder;
    // The program name followed by the game's arguments.
    std::vector<std::string> mGameArgs;
};

// False with `error` set when an option is unknown or lacks its value.
bool ParseEngineOptions(int argc, const char* const* argv, EngineOptions& options, std::string& error);

const char* EngineUsageText();
// What --version prints: the program's version and the data versions it plays.
std::string EngineVersionText();

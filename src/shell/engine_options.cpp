/*
 * Splits the command line into the engine's own options and the game's arguments, and holds the
 * usage and version texts. One pass over the arguments fills EngineOptions, checking values as
 * they come, and stops at the first error with a message for the caller to print. Along the way it
 * collects the raw words a restart needs. When parsing fails, the options read so far stay filled
 * in, so the caller must not go on with them.
 */
#include "shell/engine_options.h"

#include <charconv>
#include <cstring>
#include <string>

#include "common/kbn_layout.h"
#include "platform/os/paths.h"

namespace {

// The whole text must be a decimal number: "", "12a" and "+5" fail, and so does a number too large
// for 64 bits. A minus sign is accepted, so callers check the range themselves. After "12a" the 12
// is already in `out`, so it counts only when the result is true.
bool ParseInt(const std::string& text, int64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// "1920x1080" is cut at the first x into 1920 and 1080. "3x4x5" fails because "4x5" is no number.
// Both sides must be from 1 to 65535, and the outputs are written only when everything fits, so a
// refused size leaves the defaults alone.
bool ParseSize(const std::string& text, int32_t& width, int32_t& height) {
    size_t x = text.find('x');
    int64_t w = 0, h = 0;
    if (x == std::string::npos || !ParseInt(text.substr(0, x), w) || !ParseInt(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > 65535 || h > 65535) return false;
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

}  // namespace

bool ParseEngineOptions(int argc, const char* const* argv, EngineOptions& options, std::string& error) {
    // The program name takes index 0, so the first game argument is argument 1.
    options.mGameArgs.emplace_back(argc > 0 ? argv[0] : "kavori");
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Words without "--" go to the game wherever they stand, so "/info --headless" and
        // "--headless /info" mean the same. After a lone "--" even words that begin with "--" are
        // the game's.
        if (optionsEnded || arg.rfind("--", 0) != 0) {
            options.mGameArgs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=value" and "--name value" are both accepted.
        std::string name = arg, value;
        // Kept apart from the value itself, so that "--game=" counts as a given, empty value and
        // does not swallow the next word.
        bool hasValue = false;
        // The first equals sign divides, so "--game=a=b" names the folder "a=b".
        if (size_t eq = arg.find('='); eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        // Options that need a value call this before they read `value`. In the two-word form it
        // moves `i` on, so the loop does not meet the value again as an argument. The next word is
        // taken whatever it looks like, even if it begins with "--".
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= argc) {
                error = "option " + name + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        // Noted before takeValue can move `i`, so that the copy at the loop's end covers the
        // option and its value.
        size_t firstArg = static_cast<size_t>(i);
        if (name == "--help") {
            options.mHelp = true;
        } else if (name == "--version") {
            options.mVersion = true;
        } else if (name == "--headless") {
            options.mHeadless = true;
        } else if (name == "--virtual-clock") {
            options.mVirtualClock = true;
        } else if (name == "--confine" || name == "--no-confine") {
            // The last of the two on the command line wins, so either can override the build's
            // default.
            options.mConfine = name == "--confine";
        } else if (name == "--game") {
            if (!takeValue()) return false;
            options.mGameDir = value;
        } else if (name == "--answers") {
            if (!takeValue()) return false;
            options.mAnswersFile = value;
        } else if (name == "--audio-capture") {
            if (!takeValue()) return false;
            options.mAudioCaptureFile = value;
        } else if (name == "--record" || name == "--replay") {
            if (!takeValue()) return false;
            // The engine changes into the game folder; a journal named from the start folder
            // keeps its place.
            (name == "--record" ? options.mRecordFile : options.mReplayFile) = os::AbsolutePath(value);
            // Tested after each of the two is stored, so the clash is found in either order.
            if (!options.mRecordFile.empty() && !options.mReplayFile.empty()) {
                error = "--record and --replay cannot be used together";
                return false;
            }
        } else if (name == "--frame-log") {
            if (!takeValue()) return false;
            options.mFrameLogFile = os::AbsolutePath(value);
        } else if (name == "--texthook") {
            if (!takeValue()) return false;
            // Refused here, so mTextHook is either empty or one of these two words afterwards.
            if (value != "stdout" && value != "clipboard") {
                error = "--texthook needs stdout or clipboard, not \"" + value + "\"";
                return false;
            }
            options.mTextHook = value;
        } else if (name == "--screenshot") {
            if (!takeValue()) return false;
            size_t at = value.rfind('@');
            int64_t frame = 0;
            if (at == std::string::npos || at == 0 || !ParseInt(value.substr(at + 1), frame) || frame < 1) {
                error = "--screenshot needs FILE@FRAME with a frame from 1, not \"" + value + "\"";
                return false;
            }
            options.mScreenshots.push_back({os::AbsolutePath(value.substr(0, at)), static_cast<uint64_t>(frame)});
        } else if (name == "--frames") {
            if (!takeValue()) return false;
            // Negative counts are refused, so the default -1, no limit, cannot be typed.
            if (!ParseInt(value, options.mFrames) || options.mFrames < 0) {
                error = "--frames needs a count of frames, not \"" + value + "\"";
                return false;
            }
        } else if (name == "--debug-adapter") {
            options.mDebugAdapter = true;
        } else if (name == "--debug-port") {
            if (!takeValue()) return false;
            int64_t port = -1;
            // Port 0 is valid and asks for a free port, which is why "no debugger port" is -1 and
            // not 0. The upper limit also makes the narrowing cast below lossless.
            if (!ParseInt(value, port) || port < 0 || port > 65535) {
                error = "--debug-port needs a port number from 0 to 65535, not \"" + value + "\"";
                return false;
            }
            options.mDebugPort = static_cast<int32_t>(port);
        } else if (name == "--desktop") {
            if (!takeValue()) return false;
            if (!ParseSize(value, options.mDesktopWidth, options.mDesktopHeight)) {
                error = "--desktop needs a size such as 1920x1080, not \"" + value + "\"";
                return false;
            }
        } else {
            error = "unknown option " + name;
            return false;
        }
        // A restart starts the same game without a debugger: the session ends with this process.
        if (name == "--debug-adapter" || name == "--debug-port") continue;
        // The words are copied as typed, "--frames 5" as two entries and "--frames=5" as one, so a
        // restart parses them to the same options. Game arguments and the lone "--" have left the
        // loop body earlier and are not among them.
        for (size_t k = firstArg; k <= static_cast<size_t>(i); ++k) options.mEngineArgs.emplace_back(argv[k]);
    }
    // Checked after the loop, since the two may come in either order. The comparison includes 0
    // because that is a real request for a port.
    if (options.mDebugAdapter && options.mDebugPort >= 0) {
        error = "--debug-adapter and --debug-port cannot be used together";
        return false;
    }
    return true;
}

// The text is static, built at the first call, so the returned pointer stays valid after the
// return and callers need not free it. The line on --no-confine names the default this build was
// compiled with.
const char* EngineUsageText() {
    static const std::string text = std::string(
           "usage: kavori [--game DIR] [--headless] [--virtual-clock] [--frames N] [--answers FILE]\n"
           "              [--desktop WxH] [--audio-capture FILE] [--record FILE | --replay FILE]\n"
           "              [--screenshot FILE@FRAME]... [--texthook stdout|clipboard]\n"
           "              [--frame-log FILE]\n"
           "              [--debug-adapter | --debug-port N] [--confine | --no-confine] [--] [game arguments]\n"
           "       kavori --help | --version\n"
           "\n"
           "Plays the game in DIR (or in the executable's own folder when it holds game data);\n"
           "without either, a game chooser opens (headless: this text, exit code 2).\n"
           "  --game DIR       the game folder\n"
           "  --headless       no window on screen, no sound device; dialogs print to standard error\n"
           "                   and take their answers from --answers\n"
           "  --virtual-clock  time advances by one frame period per frame; sleeps return at once\n"
           "  --frames N       end after N frames with exit code 2\n"
           "  --screenshot FILE@FRAME  at the end of frame FRAME (from 1), write the main window's\n"
           "                   composed picture at the game's size to FILE as PNG; may be repeated\n"
           "  --answers FILE   answers for dialogs, one per line (a button's label or number)\n"
           "  --desktop WxH    the size of the headless desktop (default 1920x1080)\n"
           "  --audio-capture FILE  write what the sound mixer produces to FILE (a WAVE file)\n"
           "  --record FILE    write every input and window event with its frame number to FILE\n"
           "  --replay FILE    play such a file back instead of the desktop's input\n"
           "  --frame-log FILE one line per frame to FILE: when it began, its composition's time,\n"
           "                   when its pacing wait ended and its presentation's time (microseconds)\n"
           "  --texthook stdout|clipboard  each message, once shown to its end, as UTF-8 on standard\n"
           "                   output or on the clipboard (for dictionary and translation tools)\n"
           "  --debug-adapter  a script debugger: the Debug Adapter Protocol on standard input and\n"
           "                   output (what the engine prints goes out as output events)\n"
           "  --debug-port N   the same on 127.0.0.1:N (0: a free port, named on standard error),\n"
           "                   one client at a time; the game starts once the first has attached\n"
           "  --confine        keep the game's file commands to its folder, its save folder and the\n"
           "                   documents folder, and start no program but its settings program and\n"
           "                   the desktop's opener for documents (the kernel's Landlock holds the\n"
           "                   engine to that too where it has it)\n"
           "  --no-confine     the game may use files and start programs as the user can") +
           (kConfineByDefault ? " (this build\n                   confines by default)\n" : " (the default)\n") +
           "  --help           this text\n"
           "  --version        the program's version\n"
           "  --               ends the engine options\n"
           "Game arguments: /info shows the library notice; /kscfg starts the settings program\n"
           "(the engine's settings window when the game has none).\n"
           "In the game's window: Alt+Enter or F11 full screen, Print a screenshot into the pictures folder.\n";
    return text.c_str();
}

// Starts from a std::string so that the pieces after it join as strings.
std::string EngineVersionText() {
    return std::string("kavori ") + KAVORI_VERSION + "\n" +
           "plays games of the KAVORI script engine (compiled data version " + std::to_string(kbn::kEngineVersion) +
           ")\n";
}

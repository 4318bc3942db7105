#pragma once
// The process-wide state of the script debugger, defined together in state.cpp.
// ResetDebuggerState() gives a test a clean start.

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "ksasm/debug_symbols.h"

struct ExecContext;
struct ObjectNode;

// What the shell lends the debugger: keeping the window alive while the script machine is held
// (false when the engine is to end), and the end of the game.
struct DebuggerLinks {
    bool (*mKeepAlive)() = nullptr;
    void (*mRequestQuit)() = nullptr;
};

// The session with the connected front end.
struct DebugSession {
    bool mEnabled = false;      // the engine was started with a debugger option
    bool mConnected = false;    // a client is there
    bool mInitialized = false;  // its initialize was answered
    bool mLaunched = false;     // its launch or attach was answered
    bool mConfigured = false;   // its configurationDone was answered
    bool mGameStarted = false;  // the compiled data is loaded and the script threads exist
    bool mStopOnEntry = false;  // launch argument: stop before the first command
    bool mStopOnErrors = true;  // the exception filter "errors"
    std::string mSourceRoot;    // the folder the script names are relative to (native path)
    std::string mGame;          // launch argument: the game folder
};

enum class StepKind : uint8_t { None, Over, In, Out };

// A step asked for in one thread: it ends at the next stopping place of that thread whose call
// depth suits the kind.
struct StepRequest {
    StepKind mKind = StepKind::None;
    const ExecContext* mContext = nullptr;
    int32_t mDepth = 0;    // the call depth at the start
    bool mLeft = false;    // the thread has run the command it started at
};

// The stop in progress, while the script machine is held.
struct StopState {
    bool mStopped = false;
    bool mResume = false;          // a request let the engine go on
    ObjectNode* mThread = nullptr;  // the thread stopped in; null between frames
    const ExecContext* mContext = nullptr;
    int32_t mCommand = 0;          // the command it stands at
    bool mInError = false;         // stopped inside the command by an error report
    int32_t mErrorNumber = 0;
    std::string mErrorText;        // UTF-8
};

// The stopping places of one script: commands that end a line's run of commands, and the
// breakpoints set on them.
struct ScriptMarks {
    bool mResolved = false;             // the script's image was seen and the marks are built
    std::vector<uint8_t> mBreakpoint;   // per command: 1 when a breakpoint stands there
    std::vector<uint8_t> mStopPlace;    // per command: 1 at the last command of a line
};

struct Breakpoint {
    int32_t mId = 0;
    int32_t mScript = 0;
    int32_t mLine = 0;           // the line asked for
    int32_t mCommand = -1;       // the command it stands on; -1 until its script is seen
    int32_t mActualLine = 0;
    std::string mCondition;      // UTF-8, empty: none
    std::string mSourcePath;     // as the client named the source
};

// A reference the front end may expand: a scope of a frame or a part of an array.
struct VariableContainer {
    enum class Kind : uint8_t { Parameters, Locals, Globals, System, Array };
    Kind mKind = Kind::Globals;
    int32_t mThreadId = 0;
    int32_t mLevel = 0;          // the call level of the frame
    int32_t mScript = 0;         // the script of the frame (locals)
    uint32_t mVariable = 0;      // an array
    uint8_t mDimension = 0;      // the array's dimension this part spans
    int64_t mFirstElement = 0;   // the flat index of the part's first element
};

// A label of a script, for naming the places of stack frames.
struct LabelPlace {
    int32_t mCommand;
    std::string mName;  // UTF-8
};

extern DebugSession g_DebugSession;
extern DebuggerLinks g_DebuggerLinks;
extern StepRequest g_Step;
extern StopState g_Stop;
// A stop asked for at the next command of any thread ("pause", "entry"), or null.
extern const char* g_PendingStop;
extern std::vector<ScriptMarks> g_ScriptMarks;
extern std::vector<Breakpoint> g_Breakpoints;
extern int32_t g_NextBreakpointId;
// Thread ids by thread path, in the order the threads were first seen.
extern std::map<std::string, int32_t> g_ThreadIds;
extern int32_t g_NextThreadId;
extern std::vector<VariableContainer> g_VariableContainers;
// Per script, its labels ordered by command index.
extern std::vector<std::vector<LabelPlace>> g_LabelPlaces;
// The project's names (from its sources, else the system variables of ksasm's include file).
extern ksasm::ProjectSymbols g_Symbols;
extern bool g_SymbolsFromSources;
// True while the debugger evaluates for itself: error reports are taken, not shown.
extern bool g_Evaluating;
extern std::string g_EvaluationError;

// The thread that runs the script passes and serves the requests; error reports of other
// threads never stop the engine.
extern std::atomic<std::thread::id> g_ScriptThread;

// Set once the start-up's wait for the first client's configuration is over. Until then a frame
// thread (frames on their own thread start with the engine) waits before its first script pass,
// so only one thread serves the line at a time and breakpoints hold from the first command.
extern std::atomic<bool> g_StartupConfigured;

void ResetDebuggerState();

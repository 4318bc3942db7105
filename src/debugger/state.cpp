/*
 * Defines the debugger's shared globals and puts them back to their starting values, so that one
 * process can run several independent sessions or tests.
 */
#include "debugger/state.h"

DebugSession g_DebugSession;
DebuggerLinks g_DebuggerLinks;
StepRequest g_Step;
StopState g_Stop;
const char* g_PendingStop = nullptr;
std::vector<ScriptMarks> g_ScriptMarks;
std::vector<Breakpoint> g_Breakpoints;
int32_t g_NextBreakpointId = 1;
std::map<std::string, int32_t> g_ThreadIds;
int32_t g_NextThreadId = 1;
std::vector<VariableContainer> g_VariableContainers;
std::vector<std::vector<LabelPlace>> g_LabelPlaces;
ksasm::ProjectSymbols g_Symbols;
bool g_SymbolsFromSources = false;
bool g_Evaluating = false;
std::string g_EvaluationError;
// Holds the id of no thread until ServiceRequests or DebuggerBeforePasses sets it; until then
// DebuggerErrorReport treats a report as coming from another thread.
std::atomic<std::thread::id> g_ScriptThread;
std::atomic<bool> g_StartupConfigured{false};

// A global added above needs a line here too. The id maps and their counters go back together, so
// numbering starts again at 1.
void ResetDebuggerState() {
    g_DebugSession = DebugSession{};
    g_DebuggerLinks = DebuggerLinks{};
    g_Step = StepRequest{};
    g_Stop = StopState{};
    g_PendingStop = nullptr;
    g_ScriptMarks.clear();
    g_Breakpoints.clear();
    g_NextBreakpointId = 1;
    g_ThreadIds.clear();
    g_NextThreadId = 1;
    g_VariableContainers.clear();
    g_LabelPlaces.clear();
    g_Symbols = ksasm::ProjectSymbols{};
    g_SymbolsFromSources = false;
    g_Evaluating = false;
    g_EvaluationError.clear();
    g_ScriptThread = std::thread::id();
    g_StartupConfigured = false;
}

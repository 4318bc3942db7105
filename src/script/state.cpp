/*
 * Holds the script machine's global state and puts it back to its starting values. The tables that
 * need default entries are built by constexpr functions, and the reset calls those same functions,
 * so start-up and reset agree. The reset frees the object nodes first and then clears what
 * referred to them. A new global needs its line in the reset too, or its value carries over into
 * the next test.
 */
#include "script/state.h"

namespace {

// Each slot gets the default handler, so a command without a handler of its own still has a
// function to call.
constexpr std::array<CommandHandler, kbn::kCommandSlotCount> DefaultHandlerTable() {
    std::array<CommandHandler, kbn::kCommandSlotCount> t{};
    for (auto& h : t) h = &DefaultCommandHandler;
    return t;
}

// Thread payloads belong to the script machine; the other kinds are filled by their subsystems.
constexpr std::array<PayloadHandlers, static_cast<size_t>(PayloadKind::Count)> DefaultPayloadHandlers() {
    // Kinds other than Thread start with value-initialized handlers until their subsystem fills
    // them in.
    std::array<PayloadHandlers, static_cast<size_t>(PayloadKind::Count)> t{};
    t[static_cast<size_t>(PayloadKind::Thread)].mDestroy = &DestroyExecContext;
    return t;
}

}  // namespace

CommandTable g_CommandTable;
// constinit makes the compiler prove that the table is built before the program runs, so
// initializers in other files already find it filled, whatever order they run in.
constinit std::array<CommandHandler, kbn::kCommandSlotCount> g_CommandHandlers = DefaultHandlerTable();
constinit std::array<CommandPlanner, kbn::kCommandSlotCount> g_CommandPlanners{};

std::vector<std::unique_ptr<ScriptImage>> g_ScriptImages;
std::vector<std::string> g_ScriptNames;
std::vector<int32_t> g_ScriptValues;
bool g_ScriptListLoaded = false;
int32_t g_ScriptSetCount = 0;

std::vector<VariableEntry> g_Variables;
std::vector<uint8_t> g_VariableFile;
std::vector<VariableRecord> g_VariableRecords;
uint64_t g_VariableEpoch = 1;

std::vector<LabelEntry> g_Labels;
std::array<int32_t, kbn::kLabelFirstIndexCount> g_LabelFirstIndex{};

ExpressionMachine g_Expr;
constinit std::array<OpcodeHandler, 256> g_OpcodeTable = RunModeOpcodeTable();
std::string_view g_ExpressionSource;

ArgumentSlots g_ArgSlots;
ExecContext* g_CurrentContext = nullptr;
ObjectNode* g_CurrentThreadNode = nullptr;
int32_t g_CurrentCommandIndex = 0;

ObjectNode* g_LayerRoot = nullptr;
ObjectNode* g_SoundRoot = nullptr;
ObjectNode* g_ThreadRoot = nullptr;
ObjectNode* g_MenuRoot = nullptr;
std::string g_LayerPath;
std::string g_SoundPath;
std::string g_ThreadPath;
std::string g_MenuPath;
std::vector<std::unique_ptr<ObjectNode>> g_NodePool;
std::vector<ObjectNode*> g_DiscardedNodes;
constinit std::array<PayloadHandlers, static_cast<size_t>(PayloadKind::Count)> g_PayloadHandlers =
    DefaultPayloadHandlers();

std::array<ScriptTimer, 4> g_ScriptTimers{};
os::LocalTime g_StartLocalTime{};

constinit EngineHooks g_EngineHooks = DefaultEngineHooks();
EngineSwitchValues g_EngineSwitchValues;
MessageStepHook g_MessageStepHook = nullptr;
CommandCountHook g_DebugCommandHook = nullptr;
uint64_t g_DebugCommandCount = 0;
ScreenSizeSource g_ScreenSizeSource = nullptr;
ScriptDebugHooks g_ScriptDebugHooks;

// A null entry means that no subsystem has bound the number; the read functions then use the
// built-in reader.
std::array<IntSystemReader, kbn::kFirstUserVariable> g_IntSystemReaders{};
std::array<RealSystemReader, kbn::kFirstUserVariable> g_RealSystemReaders{};
std::array<StringSystemReader, kbn::kFirstUserVariable> g_StringSystemReaders{};
const int64_t* g_KeyCounterSource = nullptr;
const int64_t* g_KeyPressCountSource = nullptr;

void ResetScriptState() {
    // Goes first, while the payload handlers that subsystems installed are still in the table;
    // they return to the defaults only further down.
    FreeAllNodes();
    g_CommandTable = CommandTable{};
    g_CommandHandlers = DefaultHandlerTable();
    g_CommandPlanners.fill(nullptr);
    g_EngineHooks = DefaultEngineHooks();
    g_EngineSwitchValues = EngineSwitchValues{};
    g_ScriptImages.clear();
    g_ScriptNames.clear();
    g_ScriptValues.clear();
    g_ScriptListLoaded = false;
    g_ScriptSetCount = 0;
    g_Variables.clear();
    g_VariableFile.clear();
    g_VariableRecords.clear();
    // Counted up, not set back to 1: a plan kept from before the reset could otherwise match the
    // epoch again and be taken as valid.
    ++g_VariableEpoch;
    g_Labels.clear();
    g_LabelFirstIndex.fill(0);

    // The string buffers of the machine and of the argument slots are kept, as in a run.
    g_Expr.mTop = 0;
    g_Expr.mDepth = 0;
    g_Expr.mNextString = 1;
    g_Expr.mSubscriptCount = 0;
    g_Expr.mLastVariable = 0;
    g_Expr.mLastElement = 0;
    g_Expr.mMarker = 0;
    g_Expr.mWhole = false;
    g_Expr.mReferenceOnly = false;
    g_Expr.mLoadMode = false;
    g_Expr.mNotConstant = false;
    // The table can be changed at run time, so the run-mode handlers are put back together with
    // the machine's mode flags.
    g_OpcodeTable = RunModeOpcodeTable();
    g_ExpressionSource = {};

    g_ArgSlots.mPositionOfId.fill(0);
    g_ArgSlots.mCount = 0;
    // These are plain pointers that own nothing, so they would still hold the former thread's
    // addresses after the nodes are freed.
    g_CurrentContext = nullptr;
    g_CurrentThreadNode = nullptr;
    g_CurrentCommandIndex = 0;

    // The roots are plain pointers as well; null is the state that readers such as the thread
    // count test for.
    g_LayerRoot = g_SoundRoot = g_ThreadRoot = g_MenuRoot = nullptr;
    g_LayerPath.clear();
    g_SoundPath.clear();
    g_ThreadPath.clear();
    g_MenuPath.clear();
    g_PayloadHandlers = DefaultPayloadHandlers();

    // A default timer runs with nothing accumulated, so it reads the bare clock value until
    // StartScriptTimers is called.
    g_ScriptTimers.fill(ScriptTimer{});
    g_StartLocalTime = {};

    g_MessageStepHook = nullptr;
    g_DebugCommandHook = nullptr;
    g_DebugCommandCount = 0;
    g_ScreenSizeSource = nullptr;
    g_ScriptDebugHooks = ScriptDebugHooks{};

    // Null is enough here, since reads fall back to the built-in readers. The epoch was already
    // raised above, which covers this change of readers too.
    g_IntSystemReaders.fill(nullptr);
    g_RealSystemReaders.fill(nullptr);
    g_StringSystemReaders.fill(nullptr);
    g_KeyCounterSource = nullptr;
    g_KeyPressCountSource = nullptr;
}

#pragma once
// The process-wide state of the script machine, defined together in state.cpp.
// ResetScriptState() gives a test a clean start.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/clock.h"
#include "script/argument_fetch.h"
#include "script/command_handlers.h"
#include "script/command_step.h"
#include "script/command_table.h"
#include "script/engine_hooks.h"
#include "script/exec_context.h"
#include "script/expression_machine.h"
#include "script/label_index.h"
#include "script/object_tree.h"
#include "script/range_check.h"
#include "script/script_image.h"
#include "script/script_debug_hooks.h"
#include "script/script_pass.h"
#include "script/script_timers.h"
#include "script/system_variables.h"
#include "script/variable_file.h"
#include "script/variable_store.h"

// Command table and handlers.
extern CommandTable g_CommandTable;
extern std::array<CommandHandler, kbn::kCommandSlotCount> g_CommandHandlers;
extern std::array<CommandPlanner, kbn::kCommandSlotCount> g_CommandPlanners;

// Script set: images by script number, the list's names and values, the count of kst.kbn.
extern std::vector<std::unique_ptr<ScriptImage>> g_ScriptImages;
extern std::vector<std::string> g_ScriptNames;
extern std::vector<int32_t> g_ScriptValues;
extern bool g_ScriptListLoaded;
extern int32_t g_ScriptSetCount;

// Variables and their declarations.
extern std::vector<VariableEntry> g_Variables;
extern std::vector<uint8_t> g_VariableFile;
extern std::vector<VariableRecord> g_VariableRecords;
// Changes whenever an element may have moved or changed its kind (the store made, a
// declaration, a resize, a system variable bound to a new reader): what a plan resolved
// into the store holds while the epoch it was made in lasts.
extern uint64_t g_VariableEpoch;

// Labels.
extern std::vector<LabelEntry> g_Labels;
extern std::array<int32_t, kbn::kLabelFirstIndexCount> g_LabelFirstIndex;

// The expression machine and its opcode table.
extern ExpressionMachine g_Expr;
extern std::array<OpcodeHandler, 256> g_OpcodeTable;
extern std::string_view g_ExpressionSource;

// The running command.
extern ArgumentSlots g_ArgSlots;
extern ExecContext* g_CurrentContext;
extern ObjectNode* g_CurrentThreadNode;
extern int32_t g_CurrentCommandIndex;

// Object trees: roots, default paths, the node pool and the payload handlers.
extern ObjectNode* g_LayerRoot;
extern ObjectNode* g_SoundRoot;
extern ObjectNode* g_ThreadRoot;
extern ObjectNode* g_MenuRoot;
extern std::string g_LayerPath;
extern std::string g_SoundPath;
extern std::string g_ThreadPath;
extern std::string g_MenuPath;
extern std::vector<std::unique_ptr<ObjectNode>> g_NodePool;
extern std::vector<ObjectNode*> g_DiscardedNodes;
extern std::array<PayloadHandlers, static_cast<size_t>(PayloadKind::Count)> g_PayloadHandlers;

// Time bases and the local time at start-up.
extern std::array<ScriptTimer, 4> g_ScriptTimers;
extern os::LocalTime g_StartLocalTime;

// The operations on engine state owned by the subsystems above the commands, and the values
// the switches keep while no subsystem has installed its own.
extern EngineHooks g_EngineHooks;
extern EngineSwitchValues g_EngineSwitchValues;

// Hooks other subsystems install.
extern MessageStepHook g_MessageStepHook;
extern CommandCountHook g_DebugCommandHook;
extern uint64_t g_DebugCommandCount;
extern ScreenSizeSource g_ScreenSizeSource;
extern ScriptDebugHooks g_ScriptDebugHooks;

// System variable readers and the input counters they read.
extern std::array<IntSystemReader, kbn::kFirstUserVariable> g_IntSystemReaders;
extern std::array<RealSystemReader, kbn::kFirstUserVariable> g_RealSystemReaders;
extern std::array<StringSystemReader, kbn::kFirstUserVariable> g_StringSystemReaders;
extern const int64_t* g_KeyCounterSource;
extern const int64_t* g_KeyPressCountSource;

void ResetScriptState();

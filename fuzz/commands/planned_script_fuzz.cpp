// A compiled script on arbitrary bytes (scrambled as stored), run with the commands that plan
// themselves (LET, IF and its block ends, the loops, GOSUB, RETURN, ARRAY) by their own
// handlers and planners, and every other command fetching its arguments: the plans of damaged
// records, expressions and jump targets.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "commands/array_command.h"
#include "commands/array_plan.h"
#include "commands/block_commands.h"
#include "commands/block_plans.h"
#include "commands/call_commands.h"
#include "commands/call_plans.h"
#include "commands/let_command.h"
#include "commands/let_plan.h"
#include "commands/loop_commands.h"
#include "commands/loop_plans.h"
#include "commands/state.h"
#include "fuzz_setup.h"
#include "script/argument_fetch.h"
#include "script/command_handlers.h"
#include "script/command_step.h"
#include "script/exec_context.h"
#include "script/object_roots.h"
#include "script/object_tree.h"
#include "script/script_image.h"
#include "script/script_pass.h"
#include "script/state.h"

namespace {

int8_t FetchOnly() {
    const ScriptImage& image = *g_ScriptImages[g_CurrentContext->mScript];
    uint32_t slot = image.mSlot[static_cast<size_t>(g_CurrentCommandIndex)];
    int result = slot == 44 ? FetchCallArguments(slot) : FetchArguments(slot);
    return result != 0 ? int8_t{-1} : int8_t{0};
}

struct Planned {
    uint32_t mSlot;
    CommandHandler mHandler;
    CommandPlanner mPlanner;
};
constexpr Planned kPlanned[] = {
    {11, &ElseCommand, &PlanElse},       {44, &GosubCommand, &PlanGosub},   {45, &IfCommand, &PlanIf},
    {46, &BranchEndCommand, &PlanBranchEnd}, {49, &IfEndCommand, &PlanIfEnd}, {54, &LetCommand, &PlanLet},
    {56, &LoopCommand, &PlanLoop},       {59, &LoopEndCommand, &PlanLoopEnd}, {77, &ReturnCommand, &PlanReturn},
    {100, &ArrayCommand, &PlanArray},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetForFuzzing();
    // The plans of the last input's script go with it.
    ResetCommandsState();
    InstallFuzzCommandTable();
    InstallFuzzScriptsAndVariables();
    for (uint32_t slot = 0; slot < 119; ++slot) SetCommandHandler(slot, &FetchOnly);
    for (const Planned& p : kPlanned) {
        SetCommandHandler(p.mSlot, p.mHandler);
        SetCommandPlanner(p.mSlot, p.mPlanner);
    }
    if (BuildScriptImage(0, std::vector<uint8_t>(data, data + size)) != 1) return 0;
    CreateObjectRoots();
    ObjectNode* node = FindNode(g_ThreadRoot, "SYSTEM", kFindObject);
    ExecContext* context = static_cast<ExecContext*>(node->mPayload);
    if (!AttachScript(*context, 0)) return 0;
    RunScriptPasses();
    return 0;
}

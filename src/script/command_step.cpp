#include "script/command_step.h"

#include "core/error_report.h"
#include "core/pause.h"
#include "core/state.h"
#include "platform/os/clock.h"
#include "platform/os/quit_signals.h"
#include "script/exec_context.h"
#include "script/run_next.h"
#include "script/script_image.h"
#include "script/state.h"

namespace {

constexpr int32_t kRanPastLastCommand = 901050;
// The commands that may run one after another without the loop: enough to cross a loop's
// body, few enough that a build without tail calls keeps a shallow stack.
constexpr uint32_t kInlineRun = 32;

// The location still names the command that led here: the script's last command when the
// thread ran past it, the jump when one led outside the script (damaged data).
int8_t OutsideScript(const ExecContext& context, int32_t i) {
    if (i == context.mImage.mCommandCount) return Refuse(kRanPastLastCommand);
    return Refuse(901040, {ScriptFileName(context.mScript)});
}

// While the engine pauses (and scripts are not to run meanwhile) a command waits for the end
// of the pause, then runs.
int8_t RunAfterPause(ExecContext& context, CommandStep& step) {
    for (;;) {
        PausedWait wait = PausedWaitRound();
        if (wait == PausedWait::Yield) return 1;
        if (wait == PausedWait::Resumed) break;
        os::SleepMs(10);
    }
    return step.mRun(context, step, 0);
}

// Makes command i of the context the running one and runs it; `inlineRuns` allows it to run
// the commands after it itself.
inline int8_t RunStep(ExecContext& context, int32_t i, bool inlineRuns) {
    context.mCommandIndex = i + 1;
    g_CurrentCommandIndex = i;
    CommandStep& step = context.mImage.mSteps[i];
    if (g_EnginePaused && !g_KeepRunningWhileInactive) [[unlikely]]
        return RunAfterPause(context, step);
    return step.mRun(context, step, inlineRuns ? kInlineRun : 0);
}

// The corner guard of debug mode after every 1024th command.
void CountDebugCommand() {
    if ((++g_DebugCommandCount & 1023u) == 0 && g_DebugCommandHook != nullptr) g_DebugCommandHook();
}

}  // namespace

bool StopRequested() { return g_QuitRequested || os::QuitSignalNumber() != 0; }

void SetCommandPlanner(uint32_t slot, CommandPlanner planner) {
    if (slot < g_CommandPlanners.size()) g_CommandPlanners[slot] = planner;
}

int8_t RunHandler(ExecContext& context, CommandStep& step, uint32_t) {
    EnterStep(context, step);
    return step.mHandler();
}

int8_t PastLastCommand(ExecContext& context, CommandStep& step, uint32_t) {
    // The last command led here.
    BackToLoop(context, (&step)[-1], StepIndex(context, step));
    return Refuse(kRanPastLastCommand);
}

int8_t PlanAndRun(ExecContext& context, CommandStep& step, uint32_t runs) {
    EnterStep(context, step);
    step.mRun = &RunHandler;
    CommandPlanner planner = step.mSlot < g_CommandPlanners.size() ? g_CommandPlanners[step.mSlot] : nullptr;
    if (planner != nullptr) planner(context, step);
    return step.mRun(context, step, runs);
}

void RunCommands(ObjectNode& thread, ExecContext& context) {
    for (;;) {
        bool hooked = g_ScriptDebugHooks.mBeforeCommand != nullptr;
        if (hooked && !g_ScriptDebugHooks.mBeforeCommand(thread, context)) return;
        int32_t i = context.mCommandIndex;
        int8_t result = static_cast<uint32_t>(i) < static_cast<uint32_t>(context.mImage.mCommandCount)
                            ? RunStep(context, i, !hooked && !g_DebugMode)
                            : OutsideScript(context, i);
        if (g_DebugMode) [[unlikely]]
            CountDebugCommand();
        if (result != 0 || StopRequested()) return;
    }
}

int8_t StepCommand() {
    ExecContext& context = *g_CurrentContext;
    int32_t i = context.mCommandIndex;
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(context.mImage.mCommandCount)) return OutsideScript(context, i);
    return RunStep(context, i, false);
}

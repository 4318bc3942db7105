#include "script/command_step.h"

#include "core/error_report.h"
#include "core/pause.h"
#include "platform/os/clock.h"
#include "script/script_image.h"
#include "script/state.h"

namespace {

bool UsePausedList() { return g_EnginePaused && !g_KeepRunningWhileInactive; }

}  // namespace

int8_t StepCommand() {
    ExecContext* context = g_CurrentContext;
    int32_t i = context->mCommandIndex;
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(context->mImage.mCommandCount)) {
        // Running past the last command or jumping outside the script: the location still
        // names the command that led here.
        return Refuse(901040, {ScriptFileName(context->mScript)});
    }
    context->mCommandIndex = i + 1;
    g_CurrentCommandIndex = i;
    return context->mImage.mHandlers[UsePausedList() ? 0 : 1][i]();
}

int8_t PausedPreStep() {
    for (;;) {
        PausedWait wait = PausedWaitRound();
        if (wait == PausedWait::Yield) return 1;
        if (wait == PausedWait::Resumed) break;
        os::SleepMs(10);
    }
    const ExecContext* context = g_CurrentContext;
    int32_t i = g_CurrentCommandIndex;
    if (context == nullptr || static_cast<uint32_t>(i) >= static_cast<uint32_t>(context->mImage.mCommandCount)) return 1;
    return context->mImage.mHandlers[1][i]();
}

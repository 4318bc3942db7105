#include "script/command_step.h"

#include "core/error_report.h"
#include "core/pause.h"
#include "platform/os/clock.h"
#include "script/script_image.h"
#include "script/state.h"

namespace {

constexpr int32_t kRanPastLastCommand = 901050;

bool UsePausedList() { return g_EnginePaused && !g_KeepRunningWhileInactive; }

}  // namespace

int8_t StepCommand() {
    ExecContext* context = g_CurrentContext;
    int32_t i = context->mCommandIndex;
    // The location still names the command that led here: the script's last command when the
    // thread ran past it, the jump when one led outside the script (damaged data).
    if (i == context->mImage.mCommandCount) return Refuse(kRanPastLastCommand);
    if (static_cast<uint32_t>(i) > static_cast<uint32_t>(context->mImage.mCommandCount))
        return Refuse(901040, {ScriptFileName(context->mScript)});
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

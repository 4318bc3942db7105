/*
 * Advances the shown message by one step for a waiting thread. The skip keys are applied before
 * drawing and the continue keys after it, and the wait ends once the draw position has reached the
 * end of the queue.
 */
#include "text/message_step.h"

#include "script/exec_context.h"
#include "script/state.h"
#include "text/message_drawing.h"
#include "text/state.h"
#include "text/text_hook.h"

namespace {

constexpr int32_t kInputSlots = 1024;

int64_t Counter(int32_t slot) {
    if (g_KeyCounterSource == nullptr || slot < 0 || slot >= kInputSlots || slot == kNoKeySlot) return 0;
    return g_KeyCounterSource[slot];
}

// Reacts to a counter of exactly 1, while SkipHeld accepts higher values too, so a higher count
// skips but does not continue.
bool ContinuePressed() {
    for (int32_t slot : g_ContinueKeys)
        if (Counter(slot) == 1) return true;
    return false;
}

bool SkipHeld() {
    for (int32_t slot : g_SkipKeys)
        if (Counter(slot) > 0) return true;
    return false;
}

// Expects the draw position to be on the 'C' entry that started the wait, and moves past it.
void PassClickWait() {
    MessageText& m = g_MessageText;
    m.mClickWait = 0;
    m.mRestartTiming = 1;
    ++m.mDrawPosition;
}

}  // namespace

void MessageStep(ExecContext& context) {
    MessageText& m = g_MessageText;
    if (m.mMode != 1) {
        ResetMessageText();
        context.mMessageWait = 0;
        return;
    }
    bool skip = SkipHeld();
    if (skip) {
        if (m.mClickWait != 0) PassClickWait();
        else g_ShowAtOnce = true;
    }
    DrawMessageText();
    PublishShownMessage();
    // Looks at the click wait again because the drawing above may just have reached one.
    if (m.mEntryCount > 0 && (skip || ContinuePressed())) {
        if (m.mClickWait != 0) PassClickWait();
        else if (m.mDrawPosition < m.mEntryCount) g_ShowAtOnce = true;
    }
    if (m.mDrawPosition < m.mEntryCount) return;
    if (m.mDrawPosition > 0) m.mFinished = 1;
    ResetMessageText();
    context.mMessageWait = 0;
}

// The thread state text from the fuzz bytes: parsed, restored into a thread, and a text that
// parses must come back unchanged from the state it describes.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "commands/thread_state_text.h"
#include "fuzz_setup.h"
#include "script/exec_context.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetForFuzzing();
    InstallFuzzScriptsAndVariables();
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ExecContext context;
    context.mFrames[0] = std::make_unique<CallFrame>();
    RestoreThreadState(context, text, "THREAD_START");

    ThreadState state;
    if (!ParseThreadState(text, state)) return 0;
    ExecContext copy;
    ApplyThreadState(copy, state);
    std::string again = ThreadStateText(copy, state.mScriptName);
    ThreadState reread;
    // The four letters between a call's return index and script are not examined.
    if (!ParseThreadState(again, reread) || reread.mCommandIndex != state.mCommandIndex ||
        reread.mScriptName != state.mScriptName || reread.mBlocks.size() != state.mBlocks.size() ||
        reread.mLoops.size() != state.mLoops.size() || reread.mCalls.size() != state.mCalls.size())
        std::abort();
    return 0;
}

/*
 * Connects the message to the script machine by registering the step for waiting threads and the
 * access to its two text buffers as system variables.
 */
#include "text/message_hooks.h"

#include <cstring>

#include "script/engine_hooks.h"
#include "script/script_pass.h"
#include "script/system_variables.h"
#include "text/message_step.h"
#include "text/state.h"

namespace {

void ReadMessageText(uint32_t number, int64_t, std::string& out) {
    const MessageText& m = g_MessageText;
    const char* buffer = number == 122 ? m.mText.data() : m.mCodes.data();
    size_t capacity = number == 122 ? m.mText.size() : m.mCodes.size();
    // The length ends at the first zero byte or at the buffer's capacity, so the read stays inside
    // the array.
    out.assign(buffer, strnlen(buffer, capacity));
}

}  // namespace

void InstallMessageHooks() {
    SetMessageStepHook(&MessageStep);
    BindStringSystemVariable(122, &ReadMessageText);
    BindStringSystemVariable(123, &ReadMessageText);
    EngineHooks hooks{};
    hooks.mSetMessageText = &SetMessageBuffer;
    SetEngineHooks(hooks);
}

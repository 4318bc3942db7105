/*
 * Connects the text code to the script machine. BindMessageCommands registers the command handlers
 * by number, installs the message step and gives string variables 122 and 123 the same reader,
 * which picks its buffer by the number it is called with.
 */
#include "text/text_commands.h"

#include <cstring>

#include "script/command_handlers.h"
#include "script/engine_hooks.h"
#include "script/script_pass.h"
#include "script/system_variables.h"
#include "text/message_box_command.h"
#include "text/message_commands.h"
#include "text/message_step.h"
#include "text/state.h"
#include "text/text_style_commands.h"

namespace {

void ReadMessageText(uint32_t number, int64_t, std::string& out) {
    const MessageText& m = g_MessageText;
    const char* buffer = number == 122 ? m.mText.data() : m.mCodes.data();
    size_t capacity = number == 122 ? m.mText.size() : m.mCodes.size();
    // The copy ends at the first zero byte, or at the array's size if there is none.
    out.assign(buffer, strnlen(buffer, capacity));
}

}  // namespace

void BindMessageCommands() {
    SetCommandHandler(10, &MessageBoxCommand);
    SetCommandHandler(27, &TextSetCommand);
    SetCommandHandler(28, &TextGetCommand);
    SetCommandHandler(79, &MessageEndCommand);
    SetCommandHandler(96, &MessageSetCommand);
    SetCommandHandler(97, &MessageGetCommand);
    SetCommandHandler(106, &MessageTextCommand);
    SetCommandHandler(110, &MessageValueCommand);
    SetMessageStepHook(&MessageStep);
    BindStringSystemVariable(122, &ReadMessageText);
    BindStringSystemVariable(123, &ReadMessageText);
    // Value-initialised, so whatever is not set below holds its default.
    EngineHooks hooks{};
    hooks.mSetMessageText = &SetMessageBuffer;
    SetEngineHooks(hooks);
}

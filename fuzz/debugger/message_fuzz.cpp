// The script debugger's message reader: the framing of the protocol, the JSON of each message
// and the request it makes, served by the engine's handlers against a script machine with its
// thread tree and a few variables (nothing is sent: no front end is connected).

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>

#include "core/error_report.h"
#include "debugger/message_framing.h"
#include "debugger/request_handlers.h"
#include "debugger/state.h"
#include "debugger/stop_control.h"
#include "platform/ui/message_box.h"
#include "script/object_roots.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

void ResetEngine() {
    ResetScriptState();
    ResetDebuggerState();
    ResetErrorReportState();
    ui::SetHeadless(true);
    CreateObjectRoots();
    CreateVariableStore(1010);
    const int32_t dims[2] = {2, 3};
    SetVariableShape(1000, 1, 1, nullptr, 0);
    DeclareInt(1000, 5);
    SetVariableShape(1001, 1, 3, dims, 2);
    DeclareString(1001, "ab", 2);
    g_DebugSession.mEnabled = true;
    g_DebugSession.mConnected = true;
    g_DebugSession.mGameStarted = true;
    g_ScriptThread = std::this_thread::get_id();
    SetErrorReportHook(&DebuggerErrorReport);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetEngine();
    MessageFramer framer;
    framer.Feed(std::span<const uint8_t>(data, size));
    for (int messages = 0; messages < 64; ++messages) {
        std::string body, error;
        if (framer.Next(body, error) != MessageFramer::Result::Message) break;
        HandleMessageBody(body);
    }
    return 0;
}

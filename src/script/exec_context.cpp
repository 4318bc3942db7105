/*
 * Manages the contexts of script threads: their creation as node payloads, their destruction,
 * their call frames and their link to a loaded script. Frame 0 exists from the start, and deeper
 * levels are allocated on first use and then kept for reuse.
 */
#include "script/exec_context.h"

#include "core/error_report.h"
#include "script/object_tree.h"
#include "script/script_image.h"
#include "script/state.h"

ExecContext* CreateExecContext(ObjectNode* node) {
    auto* context = new ExecContext();
    context->mFrames[0] = std::make_unique<CallFrame>();
    SetNodePayload(node, PayloadKind::Thread, context);
    return context;
}

void DestroyExecContext(void* payload) {
    auto* context = static_cast<ExecContext*>(payload);
    // Readers of the current context test it for null, so it must not keep pointing at freed
    // memory.
    if (g_CurrentContext == context) g_CurrentContext = nullptr;
    delete context;
}

CallFrame* EnsureCallFrame(ExecContext& context, int32_t level) {
    if (level < 0 || level >= static_cast<int32_t>(kNestingLimit)) return nullptr;
    std::unique_ptr<CallFrame>& frame = context.mFrames[static_cast<size_t>(level)];
    if (!frame) frame = std::make_unique<CallFrame>();
    return frame.get();
}

bool AttachScript(ExecContext& context, uint32_t scriptNumber) {
    // Has to be read before LoadScriptFile, since loading can fill this slot and hide whether an
    // earlier attempt was made.
    bool tried = scriptNumber < g_ScriptImages.size() && g_ScriptImages[scriptNumber] != nullptr;
    if (LoadScriptFile(scriptNumber) == 0) {
        // A load that failed before reported then; this attach reports for itself.
        if (tried) ReportErrorF(901040, true, {ScriptFileName(scriptNumber)});
        context.mImage = ScriptView{};
        return false;
    }
    context.mScript = static_cast<uint16_t>(scriptNumber);
    context.mImage = g_ScriptImages[scriptNumber]->mView;
    return true;
}

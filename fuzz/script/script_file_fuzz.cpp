// A compiled script on arbitrary bytes (scrambled as stored): loaded, then run on a thread whose
// every command fetches its arguments, so the argument records and their expressions are
// evaluated too.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz_setup.h"
#include "script/argument_fetch.h"
#include "script/command_handlers.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetForFuzzing();
    InstallFuzzCommandTable();
    InstallFuzzScriptsAndVariables();
    for (uint32_t slot = 0; slot < 119; ++slot) SetCommandHandler(slot, &FetchOnly);
    if (BuildScriptImage(0, std::vector<uint8_t>(data, data + size)) != 1) return 0;
    CreateObjectRoots();
    ObjectNode* node = FindNode(g_ThreadRoot, "SYSTEM", kFindObject);
    ExecContext* context = static_cast<ExecContext*>(node->mPayload);
    if (!AttachScript(*context, 0)) return 0;
    RunScriptPasses();
    return 0;
}

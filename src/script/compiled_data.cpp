/*
 * Brings up the script machine's data in a fixed order and gives the SYSTEM thread its starting
 * position. LoadCompiledData runs its loaders one after another and stops at the first failure, so
 * the thread is set up only after they have all succeeded. RunningCommandPlace works out a source
 * position from the shared current context and command index, and CurrentLocation adapts it to the
 * callback used by error reports.
 */
#include "script/compiled_data.h"

#include <cstring>

#include "core/error_report.h"
#include "resource/error_table_loader.h"
#include "script/command_table.h"
#include "script/exec_context.h"
#include "script/label_index.h"
#include "script/object_tree.h"
#include "script/script_set.h"
#include "script/state.h"
#include "script/variable_file.h"

namespace {

bool CurrentLocation(std::string& fileName, int32_t& line) {
    std::string_view name;
    if (!RunningCommandPlace(name, line)) return false;
    fileName.assign(name);
    return true;
}

// The SYSTEM thread starts at the label "SYSTEM_START" with the label's depths.
int8_t StartSystemThread() {
    int32_t index = FindLabel(kbn::kSystemStartLabel, std::strlen(kbn::kSystemStartLabel));
    const LabelEntry* label = LabelAt(index);
    if (label == nullptr) {
        ReportErrorF(901040, true, {kbn::kLabelFileName});
        return -1;
    }
    ObjectNode* node = FindNode(g_ThreadRoot, "SYSTEM", kFindObject);
    if (node == nullptr) node = CreateNode(g_ThreadRoot, "SYSTEM", 100, kNodeObject);
    // An existing SYSTEM node that already carries a thread payload keeps its context; otherwise a
    // new context is attached to the node.
    ExecContext* context = node->mPayloadKind == PayloadKind::Thread ? static_cast<ExecContext*>(node->mPayload)
                                                                      : CreateExecContext(node);
    context->mIsSystem = 1;
    if (!AttachScript(*context, label->mScript)) return -1;
    context->mCommandIndex = label->mCommandIndex;
    context->mBlockDepth = static_cast<int8_t>(label->mBlockDepth);
    context->mLoopDepth = static_cast<int8_t>(label->mLoopDepth);
    return 0;
}

}  // namespace

void InstallErrorLocation() { SetErrorLocationSource(&CurrentLocation); }

bool RunningCommandPlace(std::string_view& fileName, int32_t& line) {
    const ExecContext* context = g_CurrentContext;
    if (!g_ScriptListLoaded || context == nullptr) return false;
    fileName = ScriptSourceName(context->mScript);
    int32_t count = context->mImage.mCommandCount;
    int32_t i = g_CurrentCommandIndex;
    // The unsigned comparison also catches a negative index: with 10 commands, both -1 and 10 give
    // the line of command 9.
    if (count <= 0) line = 1;
    else line = context->mImage.mLines[static_cast<uint32_t>(i) < static_cast<uint32_t>(count) ? i : count - 1];
    return true;
}

int8_t LoadCompiledData() {
    // Installed before the loaders so that their reports can already ask for a place; the answer
    // is false while no script list is loaded.
    InstallErrorLocation();
    if (LoadErrorTable() != 0) return -1;
    if (LoadCommandTable() != 0) return -1;
    if (ReadScriptSet() != 0) return -1;
    if (LoadVariableFile() != 0) return -1;
    if (InitVariables(-1) != 0) return -1;
    if (LoadLabelFile() != 0) return -1;
    return StartSystemThread();
}

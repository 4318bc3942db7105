/*
 * Turns the arguments of the window commands into records and layers, and reports those that
 * cannot be used.
 */
#include "window/window_commands.h"

#include "core/error_report.h"
#include "script/argument_fetch.h"
#include "script/command_table.h"
#include "script/object_path.h"
#include "script/object_tree.h"
#include "script/state.h"
#include "window/state.h"

// An index outside 0..3 falls back to the main window, so the array is never overrun.
WindowRecord& CommandWindow() {
    int64_t index = ArgInt(0);
    return g_WindowRecords[index >= 0 && index < kWindowCount ? static_cast<size_t>(index) : 0];
}

ObjectNode* FindNamedLayer(uint32_t slot, uint32_t id) {
    std::string_view name = ArgString(id);
    std::string path;
    // A path that does not resolve returns null before the 101250 report below.
    if (ResolvePath(path, name, "W0", true) < 0) return nullptr;
    ObjectNode* node = g_LayerRoot != nullptr ? FindNode(g_LayerRoot, path, kFindEither) : nullptr;
    if (node == nullptr) ReportErrorAtF(101250, true, {CommandName(slot), name});
    return node;
}

int8_t RefuseArgument(int32_t error, uint32_t slot, uint32_t id) {
    return Refuse(error, {CommandName(slot), ArgumentName(slot, id), ArgInt(id)});
}

#include "commands/state.h"

#include "commands/save_variables.h"

namespace {

constexpr std::array<SaveEntryKind, kSaveEntryKindCount> OwnSaveEntryKinds() {
    std::array<SaveEntryKind, kSaveEntryKindCount> t{};
    t[kSaveKindVariable] = {&BuildVariableEntry, &RestoreVariableEntry};
    t[kSaveKindGroup] = {&BuildGroupEntry, &RestoreGroupEntry};
    return t;
}

}  // namespace

std::array<std::vector<uint8_t>, kSaveEntrySlots> g_PendingSaveEntries;
constinit std::array<SaveEntryKind, kSaveEntryKindCount> g_SaveEntryKinds = OwnSaveEntryKinds();
std::deque<CommandPlan> g_CommandPlans;

void SetLayerSaveKind(SaveEntryKind kind) { g_SaveEntryKinds[kSaveKindLayer] = kind; }

void ResetCommandsState() {
    for (std::vector<uint8_t>& entry : g_PendingSaveEntries) {
        entry.clear();
        entry.shrink_to_fit();
    }
    g_SaveEntryKinds = OwnSaveEntryKinds();
    g_CommandPlans.clear();
}

#pragma once
// The process-wide state of the script commands, defined together in state.cpp.
// ResetCommandsState() gives a test a clean start.

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "commands/command_plan.h"
#include "script/save_entry_kinds.h"

// The pending save entries: slot d - 1 holds the entry prepared for DNO d (without its
// leading DNO); an empty buffer means nothing is pending.
inline constexpr size_t kSaveEntrySlots = 1024;
extern std::array<std::vector<uint8_t>, kSaveEntrySlots> g_PendingSaveEntries;

// How each kind of save entry is made and restored (0 variable, 1 layer, 2 variable group).
extern std::array<SaveEntryKind, kSaveEntryKindCount> g_SaveEntryKinds;

// The plans the commands that prepare themselves made, kept for the run (the steps of the
// scripts point at them).
extern std::deque<CommandPlan> g_CommandPlans;

// The layer subsystem's kind of save entry (kind 1), installed at start-up.
void SetLayerSaveKind(SaveEntryKind kind);

void ResetCommandsState();

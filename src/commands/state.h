#pragma once
// The process-wide state of the script commands, defined together in state.cpp.
// ResetCommandsState() gives a test a clean start.

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "commands/command_plan.h"
#include "commands/engine_hooks.h"
#include "commands/save_entry_kinds.h"

// The pending save entries: slot d - 1 holds the entry prepared for DNO d (without its
// leading DNO); an empty buffer means nothing is pending.
inline constexpr size_t kSaveEntrySlots = 1024;
extern std::array<std::vector<uint8_t>, kSaveEntrySlots> g_PendingSaveEntries;

// How each kind of save entry is made and restored (0 variable, 1 layer, 2 variable group).
extern std::array<SaveEntryKind, kSaveEntryKindCount> g_SaveEntryKinds;

// MATH 20's generator; seeded from the clock at start-up, or with its default seed when a
// test draws before any seeding.
extern std::optional<std::mt19937> g_RandomGenerator;

// The operations on engine state owned by other subsystems, and the values the switches keep
// while no subsystem has installed its own.
extern EngineHooks g_EngineHooks;
extern EngineSwitchValues g_EngineSwitchValues;

// The plans LET and IF made of their commands, by script number.
extern std::vector<ScriptPlans> g_CommandPlans;

void ResetCommandsState();

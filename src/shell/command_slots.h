#pragma once
// The engine's 119 command slots: the name the command table gives each slot and the handler
// that runs it, in slot order.

#include <array>

#include "common/kbn_layout.h"
#include "script/command_handlers.h"
#include "script/command_step.h"

struct CommandSlot {
    const char* mName;
    CommandHandler mHandler;  // null: no command of this engine; the default handler reports it
    // The commands that prepare themselves at their first run (the others always call their
    // handler).
    CommandPlanner mPlanner = nullptr;
};

extern const std::array<CommandSlot, kbn::kCommandSlotCount> kCommandSlots;

// Puts every slot's handler into the handler table and its planner into the planner table.
void BindCommandSlots();

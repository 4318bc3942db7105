#include "window/input/input_slots.h"

#include "window/input/state.h"

namespace {

// The state machine by phase + down bit: released and up, released and down, held and up,
// held and down.
using SlotStep = void (*)(uint32_t slot);
constexpr SlotStep kSlotSteps[4] = {
    [](uint32_t s) { --g_KeyCounter[s]; },
    [](uint32_t s) {
        g_KeyCounter[s] = 1;
        g_KeyPhase[s] = kPhaseHeld;
        ++g_KeyPressCount[s];
    },
    [](uint32_t s) {
        g_KeyCounter[s] = -1;
        g_KeyPhase[s] = kPhaseReleased;
    },
    [](uint32_t s) { ++g_KeyCounter[s]; },
};

}  // namespace

void UpdateSlot(uint32_t slot) {
    if (slot >= kInputSlotCount) return;
    uint32_t down = (g_KeyBytes[slot] & kKeyDownBit) != 0 ? 1 : 0;
    // A phase byte that is neither state counts as released.
    uint32_t phase = g_KeyPhase[slot] == kPhaseHeld ? 2 : 0;
    kSlotSteps[phase + down](slot);
}

void WriteKeyCounter(uint32_t slot, int64_t value) {
    if (slot >= kInputSlotCount) return;
    bool held = g_KeyPhase[slot] == kPhaseHeld;
    g_KeyCounter[slot] = held ? (value > 0 ? value : 0) : (value < 0 ? value : 0);
}

void WriteKeyPressCount(uint32_t slot, int64_t value) {
    if (slot < kInputSlotCount) g_KeyPressCount[slot] = value;
}

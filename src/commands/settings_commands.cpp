#include "commands/settings_commands.h"

#include "commands/state.h"
#include "core/pause.h"
#include "core/state.h"
#include "platform/os/clock.h"
#include "script/argument_fetch.h"
#include "script/current_command.h"
#include "script/script_set.h"
#include "script/script_timers.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kSlotEndProgram = 14;
constexpr uint32_t kSlotFrameRate = 29;
constexpr uint32_t kSlotInputSet = 50;
constexpr uint32_t kSlotSystemSet = 91;
constexpr uint32_t kSlotScriptInfo = 92;

// Keeps the low 8 bits only, so 256 counts as 0 and 257 as 1.
uint8_t LowByte(uint32_t id) { return static_cast<uint8_t>(ArgInt(id)); }

// SCRIPT_INFO's ordinal (argument 4) as an index into the script list, or -1 outside 1..count.
int64_t ScriptOrdinal() {
    int64_t n = ArgInt(4);
    return (n >= 1 && n <= static_cast<int64_t>(ScriptCount())) ? n - 1 : -1;
}

}  // namespace

// Only raises flags and returns normally. Without argument 0 the restart flag keeps its earlier
// value.
int8_t EndProgramCommand() {
    if (FetchArguments(kSlotEndProgram) != 0) return -1;
    if (ArgGiven(0) != 0) g_RestartRequested = ArgInt(0) != 0;
    g_QuitRequested = true;
    return 0;
}

int8_t FrameRateCommand() {
    if (FetchArguments(kSlotFrameRate) != 0) return -1;
    if (ArgGiven(0) != 0) g_FrameRate = static_cast<int32_t>(ArgInt(0));
    if (ArgGiven(1) != 0) g_FrameSkipEnabled = ArgInt(1) != 0;
    return 0;
}

int8_t InputSetCommand() {
    if (FetchArguments(kSlotInputSet) != 0) return -1;
    EngineHooks& h = g_EngineHooks;
    if (ArgGiven(0) != 0) h.mSetKeyboardInput(LowByte(0));
    if (ArgGiven(1) != 0) h.mSetJoystickInput(LowByte(1));
    if (ArgGiven(2) != 0) {
        // The old state must be read before the new one is set, or no change could be seen.
        bool was = h.mMouseInput() != 0;
        uint8_t now = LowByte(2);
        // The cursor follows the mouse switch, once per change.
        if (was && now == 0) h.mShowCursor(false);
        if (!was && now != 0) h.mShowCursor(true);
        h.mSetMouseInput(now);
    }
    return 0;
}

int8_t SystemSetCommand() {
    if (FetchArguments(kSlotSystemSet) != 0) return -1;
    EngineHooks& h = g_EngineHooks;
    if (ArgGiven(0) != 0) h.mSetPreventScreenSaver(LowByte(0));
    // This switch is ignored unless the main window is active at the time of the command.
    if (ArgGiven(1) != 0 && h.mMainWindowActive()) g_KeepRunningWhileInactive = LowByte(1) != 0;
    int64_t width = ArgInt(2), height = ArgInt(3);
    // The size changes only as a pair; a zero or negative value in either leaves it alone.
    if (width > 0 && height > 0) h.mSetGameScreenSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
    // One clock reading serves all four timers, so timers switched by the same command share the
    // same moment.
    uint32_t now = os::ClockMs();
    for (uint32_t k = 1; k <= 4; ++k) {
        // Arguments 4 to 7 belong to timers 1 to 4. Values other than 0 and 1 leave the timer
        // alone.
        uint32_t id = 3 + k;
        if (ArgGiven(id) == 0) continue;
        uint8_t v = LowByte(id);
        if (v == 0) StopScriptTimer(k, now);
        else if (v == 1) RunScriptTimer(k, now);
    }
    return 0;
}

int8_t ScriptInfoCommand() {
    if (FetchArguments(kSlotScriptInfo) != 0) return -1;
    ArgumentTarget target = ArgTarget(5);
    int64_t result = 0;
    // Only one question is answered per call, the first given in the order 1, 2, 0, 3. With none
    // of them given, the target receives 0.
    if (ArgGiven(1) != 0) {
        result = ScriptCount();
    } else if (ArgGiven(2) != 0) {
        int64_t i = ScriptOrdinal();
        result = i >= 0 ? ScriptListValue(static_cast<uint32_t>(i)) : 0;
    } else if (ArgGiven(0) != 0) {
        int64_t i = ScriptOrdinal();
        // An ordinal outside the list yields an empty text. This branch returns early because its
        // answer is text, while the others share the number written at the end.
        std::string_view name = i >= 0 ? ScriptSourceName(static_cast<uint32_t>(i)) : std::string_view();
        WriteString(target.mVariable, target.mElement, name.data(), name.size());
        return 0;
    } else if (ArgGiven(3) != 0) {
        result = g_EngineHooks.mModelBridgeActive() ? 1 : 0;
    }
    WriteNumberTarget(target, result);
    return 0;
}

#include "window/window_startup.h"

#include "core/error_report.h"
#include "core/state.h"
#include "script/object_tree.h"
#include "script/state.h"
#include "window/input/cursor_hiding.h"
#include "window/input/input_journal.h"
#include "window/input/joysticks.h"
#include "window/state.h"
#include "window/window_engine_hooks.h"
#include "window/window_system_variables.h"

namespace {

// The optional add-on library, looked up in the game folder and then where the system keeps
// libraries; its absence is no error.
void LoadAddOnLibrary() {
    constexpr const char* kName = "librivir.so";
    g_AddOnLibrary = os::DynamicLibrary::Open(g_ExeDirNative + "/" + kName);
    if (!g_AddOnLibrary) g_AddOnLibrary = os::DynamicLibrary::Open(kName);
    if (!g_AddOnLibrary) return;
    g_AddOnExport2 = reinterpret_cast<AddOnCall2>(g_AddOnLibrary->Ordinal(2));
    g_AddOnExport3 = reinterpret_cast<AddOnCall0>(g_AddOnLibrary->Ordinal(3));
}

// Where the pointer is before it first moves, told as the desktop would tell it (so a
// recorded journal holds it too).
void NoteStartingPointer() {
    const WindowRecord& main = g_WindowRecords[0];
    int px = 0, py = 0, wx = 0, wy = 0;
    video::GetCursorPosition(px, py);
    video::GetWindowPosition(main.mHwnd, wx, wy);
    video::Event event;
    event.mKind = video::EventKind::PointerOutside;
    event.mWindow = main.mHwnd;
    event.mX = px - wx;
    event.mY = py - wy;
    video::PushEvent(event);
}

}  // namespace

bool StartWindows(const std::string& recordJournal, const std::string& replayJournal) {
    if (g_LayerRoot != nullptr) g_WindowRecords[0].mScreenLayer = FindChild(g_LayerRoot, "W0");
    DetectJoysticks();
    LoadAddOnLibrary();
    BindWindowSystemVariables();
    InstallWindowEngineHooks();
    SetErrorDialogCursorHook(ShowCursorAgain);
    if (!StartInputJournal(recordJournal, replayJournal)) return false;
    if (g_JournalMode != JournalMode::Replay) NoteStartingPointer();
    return true;
}

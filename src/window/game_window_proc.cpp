#include "window/game_window_proc.h"

#include <array>

#include "core/state.h"
#include "window/dropped_files.h"
#include "window/game_window.h"
#include "window/input/input_events.h"
#include "window/input/input_journal.h"
#include "window/input/joysticks.h"
#include "window/layer_access.h"
#include "window/main_window.h"
#include "window/state.h"
#include "window/system_commands.h"
#include "window/window_sizing.h"

namespace {

using EventHandler = void (*)(const video::Event& event, WindowRecord* record);

constexpr int32_t kKeyF4 = 115, kKeyZero = '0', kKeyEnter = 13, kKeyF11 = 122, kKeyPrint = 44;

void Ignore(const video::Event&, WindowRecord*) {}

void Repaint(const video::Event&, WindowRecord* record) {
    if (record != nullptr && record->mScreenLayer != nullptr) LayerAccess().mMarkFullyChanged(record->mScreenLayer);
}

void Activate(const video::Event& event, WindowRecord* record) {
    if (record == nullptr) return;
    record->mActive = event.mKind == video::EventKind::Activated;
    Repaint(event, record);
}

void Quit(const video::Event&, WindowRecord*) { CloseMainWindowNow(); }

void Close(const video::Event&, WindowRecord* record) {
    if (record != nullptr) CloseWindowCommand(*record);
}

void Resized(const video::Event& event, WindowRecord* record) {
    if (record != nullptr) OnWindowResized(*record, event.mX, event.mY);
}

void Moved(const video::Event&, WindowRecord* record) {
    if (record != nullptr) OnWindowMoved(*record);
}

void Minimized(const video::Event&, WindowRecord* record) {
    if (record != nullptr) OnWindowMinimized(*record);
}

void Maximized(const video::Event&, WindowRecord* record) {
    if (record != nullptr) OnWindowMaximized(*record);
}

void Restored(const video::Event&, WindowRecord* record) {
    if (record != nullptr) OnWindowRestored(*record);
}

// The keys the desktop's window answers itself, which the game never sees pressed: Alt+Enter
// and F11 switch the main window to full screen and back, Print saves a screenshot.
bool WindowKey(const video::Event& event, const WindowRecord& record) {
    uint32_t modifiers = event.mModifiers & (video::kModAlt | video::kModCtrl | video::kModShift);
    bool fullScreenKey = (event.mCode == kKeyEnter && modifiers == video::kModAlt) ||
                         (event.mCode == kKeyF11 && modifiers == 0);
    if (fullScreenKey && record.mIndex == 0) {
        ToggleFullScreenCommand();
        return true;
    }
    if (event.mCode == kKeyPrint && modifiers == 0) {
        g_ScreenshotKeyPressed = true;
        return true;
    }
    return false;
}

// Alt+F4 closes the window and Ctrl+Alt+0 stands for the system menu's "ウィンドウサイズ初期化",
// which a Linux window has no menu for.
void KeyDown(const video::Event& event, WindowRecord* record) {
    // A key the desktop gave no window of (SDL takes an X11 focus only after a moment) is the
    // main window's: the keyboard reaches this program only through one of its windows.
    WindowRecord& main = g_WindowRecords[0];
    WindowRecord* keyWindow = record != nullptr ? record : main.mHwnd >= 0 ? &main : nullptr;
    if (keyWindow != nullptr && WindowKey(event, *keyWindow)) return;
    NoteKey(event.mCode, true, event.mModifiers);
    if (record == nullptr) return;
    bool alt = (event.mModifiers & video::kModAlt) != 0, ctrl = (event.mModifiers & video::kModCtrl) != 0;
    if (alt && !ctrl && event.mCode == kKeyF4) CloseWindowCommand(*record);
    if (alt && ctrl && event.mCode == kKeyZero && record->mIndex == 0) WindowSizeResetCommand();
}

void KeyUp(const video::Event& event, WindowRecord*) { NoteKey(event.mCode, false, event.mModifiers); }

void PointerMoved(const video::Event& event, WindowRecord* record) {
    if (record != nullptr) NotePointer(*record, event.mX, event.mY, event.mKind == video::EventKind::MouseMove);
}

void Button(const video::Event& event, WindowRecord* record) {
    if (record != nullptr) NotePointer(*record, event.mX, event.mY, false);
    NoteMouseButton(event.mCode, event.mKind == video::EventKind::MouseDown);
}

void Wheel(const video::Event& event, WindowRecord*) { NoteWheel(event.mY); }

void DropBegin(const video::Event&, WindowRecord*) { OnDropBegin(); }
void DropFile(const video::Event& event, WindowRecord*) { OnDropFile(event.mText, event.mCode == 1); }
void DropComplete(const video::Event&, WindowRecord*) { OnDropComplete(); }

void Joystick(const video::Event& event, WindowRecord*) { NoteJoystickEvent(event); }

// A chosen menu item: scripts see the low 16 bits of its id, as a Windows menu command has them.
void MenuCommand(const video::Event& event, WindowRecord*) {
    g_MenuCommand = static_cast<int64_t>(static_cast<uint32_t>(event.mCode) & 0xFFFFu);
}

// The notification-area icon: activated, it brings the main window to the front; asked for its
// menu, it also has the screen drawn again and requests the icon's pop-up menu (set 2) there.
void TrayNotify(const video::Event& event, WindowRecord*) {
    RaiseMainWindow();
    if (event.mCode != video::kTrayMenuRequested) return;
    Repaint(event, &g_WindowRecords[0]);
    g_PopupMenuRequest = 2;
    g_PopupMenuX = event.mX;
    g_PopupMenuY = event.mY;
}

template <video::EventKind Kind>
constexpr size_t At() {
    return static_cast<size_t>(Kind);
}

constexpr std::array<EventHandler, video::kEventKindCount> BuildHandlers() {
    using K = video::EventKind;
    std::array<EventHandler, video::kEventKindCount> t{};
    for (auto& h : t) h = &Ignore;
    t[At<K::Quit>()] = &Quit;
    t[At<K::CloseRequest>()] = &Close;
    t[At<K::Activated>()] = &Activate;
    t[At<K::Deactivated>()] = &Activate;
    t[At<K::Resized>()] = &Resized;
    t[At<K::Moved>()] = &Moved;
    t[At<K::Minimized>()] = &Minimized;
    t[At<K::Maximized>()] = &Maximized;
    t[At<K::Restored>()] = &Restored;
    t[At<K::KeyDown>()] = &KeyDown;
    t[At<K::KeyUp>()] = &KeyUp;
    t[At<K::MouseMove>()] = &PointerMoved;
    t[At<K::PointerOutside>()] = &PointerMoved;
    t[At<K::MouseDown>()] = &Button;
    t[At<K::MouseUp>()] = &Button;
    t[At<K::MouseWheel>()] = &Wheel;
    t[At<K::DropBegin>()] = &DropBegin;
    t[At<K::DropFile>()] = &DropFile;
    t[At<K::DropComplete>()] = &DropComplete;
    t[At<K::Exposed>()] = &Repaint;
    t[At<K::JoystickAdded>()] = &Joystick;
    t[At<K::JoystickRemoved>()] = &Joystick;
    t[At<K::JoystickAxis>()] = &Joystick;
    t[At<K::JoystickButtonDown>()] = &Joystick;
    t[At<K::JoystickButtonUp>()] = &Joystick;
    t[At<K::MenuCommand>()] = &MenuCommand;
    t[At<K::TrayNotify>()] = &TrayNotify;
    return t;
}

constexpr std::array<EventHandler, video::kEventKindCount> kHandlers = BuildHandlers();

}  // namespace

void GameWindowProc(const video::Event& event) {
    auto kind = static_cast<size_t>(event.mKind);
    if (kind >= kHandlers.size()) return;
    JournalEvent(event);
    kHandlers[kind](event, RecordOfWindow(event.mWindow));
}

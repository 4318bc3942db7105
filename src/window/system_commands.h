#pragma once
// The window commands of the desktop (the close button, the keys that stand for the system
// menu) and the maximise and minimise that scripts request.

struct WindowRecord;

// The close button, by the record's close mode: tell the scripts, ask "終了します。よろしいで
// すか？" (frames wait while the box is open), quit at once, or close only this window.
void CloseWindowCommand(WindowRecord& record);
// "ウィンドウサイズ初期化": the scripts see menu command 30001.
void WindowSizeResetCommand();
// Maximises the window, or restores it when it is maximised.
void ToggleMaximize(WindowRecord& record);
// The main window ends at once and the run loop with it (the desktop asked the program to end).
void CloseMainWindowNow();
// Alt+Enter and F11: the main window into full screen or back, as WINDOW_SET FULLSCREEN does.
void ToggleFullScreenCommand();

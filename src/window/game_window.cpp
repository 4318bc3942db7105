/*
 * Opens and tears down the desktop window behind a window record, and finds the record again from
 * a window id. mHwnd is the link between the two: creation stores the id there, destruction puts
 * -1 back, and the lookup compares against it. Record 0 is the main window and has its own rules
 * for frame, resizing, stacking and dialogs.
 */
#include "window/game_window.h"

#include "config/state.h"
#include "core/state.h"
#include "platform/ui/message_box.h"
#include "window/monitors.h"
#include "window/state.h"
#include "window/window_drag.h"

bool CreateGameWindow(WindowRecord& record, std::string_view className, std::string_view titleSjis,
                      int32_t clientWidth, int32_t clientHeight) {
    bool main = record.mIndex == 0;
    video::WindowDesc desc;
    desc.mTitle = std::string(titleSjis);
    desc.mClassName = std::string(className);
    desc.mWidth = clientWidth;
    desc.mHeight = clientHeight;
    desc.mResizable = main && g_ResizableWindow;
    desc.mFramed = !main || g_FramedWindow;
    UpdateMonitors();
    video::Rect area = MonitorAt(0).mWorkArea;
    desc.mPlaced = true;
    // A framed sub-window opens at the desktop's corner, whatever panels take of it; the game
    // places it from there (WINDOW_SET 4, 5).
    if (!main && g_FramedWindow) {
        desc.mX = 0;
        desc.mY = 0;
    } else {
        // Half the spare room goes on each side: an area 1920 wide at 0 and a client of 1280 give
        // 320. A client wider than the area gives a negative offset and hangs over both edges.
        desc.mX = area.mX + (area.mWidth - clientWidth) / 2;
        desc.mY = area.mY + (area.mHeight - clientHeight) / 2;
    }
    video::WindowId window = video::CreateWindow(desc);
    if (window < 0) return false;
    record.mHwnd = window;
    record.mClassName = desc.mClassName;
    record.mMinimized = false;
    // A screen saver shows above everything.
    if (main && g_ScreenSaverMode && g_FramedWindow) video::SetWindowOrder(window, video::WindowOrder::Topmost, -1);
    video::SetDragTest(window, &IsDragPoint);
    return true;
}

void DestroyGameWindow(WindowRecord& record) {
    if (record.mHwnd < 0) return;
    // Done while the window still exists, so dialogs are not left with the id of a destroyed
    // owner.
    if (record.mIndex == 0) ui::SetDialogOwner(-1);
    video::DestroyWindow(record.mHwnd);
    record.mHwnd = -1;
    record.mActive = false;
    record.mVisible = 0;
    if (record.mCloseMode != 3) g_Running = false;
}

WindowRecord* RecordOfWindow(video::WindowId window) {
    // Records without a window hold -1, so searching for -1 would wrongly match one of them.
    if (window < 0) return nullptr;
    for (WindowRecord& record : g_WindowRecords)
        if (record.mHwnd == window) return &record;
    return nullptr;
}

// WINDOW_GET (105): one property of a window into a variable.

#include "common/kbn_layout.h"
#include "script/argument_fetch.h"
#include "script/variable_store.h"
#include "window/monitors.h"
#include "window/window_commands.h"

namespace {

constexpr uint32_t kSlot = 105;
// The argument that names the variable receiving the answer.
constexpr uint32_t kTarget = 1;

// Whatever error the variable store gives, the command answers -1.
int8_t Result(int status) { return status == 0 ? int8_t{0} : int8_t{-1}; }

int8_t WriteNumber(int64_t value) {
    ArgumentTarget target = ArgTarget(kTarget);
    return Result(WriteInt(target.mVariable, target.mElement, value));
}

// A window that is not open answers 0, 0.0 or the empty text, whatever was asked.
int8_t WriteNothing() {
    // The type of the target variable picks the empty value. A variable that is not found takes
    // the integer path, and the status of that write decides the result.
    ArgumentTarget target = ArgTarget(kTarget);
    const VariableEntry* entry = FindVariable(target.mVariable);
    if (entry != nullptr && entry->mType == kbn::kTypeString) return Result(WriteString(target.mVariable, target.mElement, "", 0));
    return Result(WriteInt(target.mVariable, target.mElement, 0));
}

// The main window answers from the size the engine keeps; a sub-window has no such copy, so the
// desktop is asked.
int32_t ClientSide(const WindowRecord& record, bool width) {
    if (record.mIndex == 0) return width ? g_ClientWidth : g_ClientHeight;
    int w = 0, h = 0;
    video::GetClientSize(record.mHwnd, w, h);
    return width ? w : h;
}

int8_t Answer(WindowRecord& record, uint32_t id) {
    switch (id) {
        // A closed window never gets this far, so 1 here and the 0 of WriteNothing tell scripts
        // whether the window is open.
        case 2: return WriteNumber(1);
        case 3: return WriteNumber(record.mOpacity);
        case 4: return WriteNumber(record.mVisible);
        case 5: return WriteNumber(record.mActive ? 1 : 0);
        case 6: {
            ArgumentTarget target = ArgTarget(kTarget);
            return Result(WriteString(target.mVariable, target.mElement, record.mTitle.data(), record.mTitle.size()));
        }
        case 7:
        case 8: {
            int x = 0, y = 0;
            // The answer is also stored in the record, so a later WINDOW_SET that gives only X
            // keeps the Y read here.
            video::GetWindowPosition(record.mHwnd, x, y);
            record.mX = x;
            record.mY = y;
            return WriteNumber(id == 7 ? x : y);
        }
        case 10: return WriteNumber(record.mWidth);
        case 11: return WriteNumber(record.mHeight);
        case 12: return WriteNumber(ClientSide(record, true));
        case 13: return WriteNumber(ClientSide(record, false));
        // Only the main window can be full screen; a sub-window answers 0.
        case 15: return WriteNumber(record.mIndex == 0 && g_FullScreen ? 1 : 0);
        case 16: return WriteNumber(record.mIndex == 0 ? (g_Maximized ? 1 : 0)
                                                       : (video::GetWindowState(record.mHwnd).mMaximized ? 1 : 0));
        case 14: return WriteNumber(MonitorOfWindow(g_WindowRecords[0].mHwnd));
        // Selector 17 is the only one in kSelectors without a case of its own, so it is answered
        // here.
        default: return WriteNumber(record.mMinimized ? 1 : 0);
    }
}

}  // namespace

int8_t WindowGetCommand() {
    if (FetchArguments(kSlot) != 0) return -1;
    WindowRecord& record = CommandWindow();
    if (record.mHwnd < 0) return WriteNothing();
    // The first selector given in this order is answered.
    constexpr uint32_t kSelectors[] = {2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 15, 16, 14, 17};
    // One call gives one answer: with selectors 3 and 7 both given, only the opacity is written.
    for (uint32_t id : kSelectors)
        if (ArgGiven(id) != 0) return Answer(record, id);
    // Without a selector the command succeeds and leaves the variable untouched.
    return 0;
}

// WINDOW_SET (103) and WINDOW_HIDE (104).

#include <algorithm>

#include "common/cp932.h"
#include "common/sjis.h"
#include "config/state.h"
#include "core/error_report.h"
#include "core/state.h"
#include "script/argument_fetch.h"
#include "script/command_table.h"
#include "window/display_fit.h"
#include "window/full_screen.h"
#include "window/game_window.h"
#include "window/system_commands.h"
#include "window/window_commands.h"
#include "window/window_shape.h"
#include "window/window_sizing.h"

namespace {

constexpr uint32_t kSlot = 103;
// Width and height of a new sub-window for whichever of the two the script leaves out.
constexpr int32_t kNewWindowSide = 128;

// The argument ids of WINDOW_SET.
enum : uint32_t {
    kWindow = 0, kTitle = 1, kOpacity = 2, kVisible = 3, kX = 4, kY = 5, kOrder = 6, kWidth = 7, kHeight = 8,
    kWidthLimit = 9, kHeightLimit = 10, kActivate = 11, kMaximizeBox = 12, kFullScreen = 13, kMinimize = 14,
    kMaximizeToggle = 15, kMaximizeAllowed = 16, kMinimizeAllowed = 17, kCloseMode = 18, kFlashCount = 19,
    kFlashInterval = 20, kScreenLayer = 21, kMenu = 22, kShapeLayer = 23, kDragLayer = 24, kResizable = 25,
};

bool Given(uint32_t id) { return ArgGiven(id) != 0; }
bool Open(const WindowRecord& record) { return record.mHwnd >= 0; }

// An empty title becomes a single space. A longer one is cut at the length SjisCutLength gives for
// the 128-byte limit.
std::string TitleArgument() {
    std::string_view title = ArgString(kTitle);
    if (title.empty()) return " ";
    return std::string(title.substr(0, SjisCutLength(title, kWindowTitleLimit)));
}

// Has the whole screen layer drawn again; a window without one is left alone.
void MarkScreenLayer(const WindowRecord& record) {
    if (record.mScreenLayer != nullptr) LayerAccess().mMarkFullyChanged(record.mScreenLayer);
}

// The main window's game screen and client take a new size (window mode), keeping the
// window's top-left corner.
void ResizeMainWindow(WindowRecord& record, int32_t width, int32_t height) {
    // The new size is stored before the desktop is asked for it. When the desktop reports that
    // size back, FitUserSize finds it equal to the current one and does nothing more.
    SetWindowedSize(width, height);
    video::SetClientSize(record.mHwnd, width, height);
    SetUserSizeLimits(record);
}

// A sub-window needs a title to open; without one the command is refused with 101320.
int8_t OpenSubWindow(WindowRecord& record) {
    if (!Given(kTitle)) {
        return Refuse(101320, {CommandName(kSlot)});
    }
    int32_t index = record.mIndex;
    // Everything but the index returns to its start value, so layers, close mode and opacity from
    // an earlier opening do not carry over.
    record = WindowRecord(index);
    record.mWidth = Given(kWidth) ? static_cast<int32_t>(ArgInt(kWidth)) : kNewWindowSide;
    record.mHeight = Given(kHeight) ? static_cast<int32_t>(ArgInt(kHeight)) : kNewWindowSide;
    record.mTitle = TitleArgument();
    // Index 2 of an instance named "game" gives "game_sub_2".
    std::string className = FormatReportText("%s_sub_%d", {g_InstanceName, index});
    if (!CreateGameWindow(record, className, record.mTitle, record.mWidth, record.mHeight)) return -1;
    video::ShowWindow(record.mHwnd, true);
    record.mVisible = 1;
    return 0;
}

int8_t ApplySize(WindowRecord& record) {
    if (!Given(kWidth) && !Given(kHeight)) return 0;
    bool main = record.mIndex == 0;
    // While the main window is full screen or maximised the size arguments are dropped, and the
    // record keeps its old size too.
    if (main && (g_FullScreen || g_Maximized)) return 0;
    // A side that is not given keeps the value in the record.
    if (Given(kWidth)) record.mWidth = static_cast<int32_t>(ArgInt(kWidth));
    if (Given(kHeight)) record.mHeight = static_cast<int32_t>(ArgInt(kHeight));
    // A main window that is not open yet only has its size noted in the record.
    if (!Open(record)) return 0;
    if (main) {
        ResizeMainWindow(record, record.mWidth, record.mHeight);
    } else {
        video::SetClientSize(record.mHwnd, record.mWidth, record.mHeight);
    }
    return 0;
}

// Ids 9 and 10: the client takes a width (or height) capped at the desktop's, the other side
// following the game's shape.
int8_t ApplyLimits(WindowRecord& record) {
    // Both sides of the record serve as divisors below, so a size of 0 must stop here.
    if (!Open(record) || record.mWidth <= 0 || record.mHeight <= 0) return 0;
    if (record.mIndex == 0 && (g_FullScreen || g_Maximized)) return 0;
    int32_t deskWidth = record.mIndex == 0 ? g_DesktopWidth : video::GetDesktop().mWidth;
    int32_t deskHeight = record.mIndex == 0 ? g_DesktopHeight : video::GetDesktop().mHeight;
    // Both limits work from the record's unchanged shape. When both are given, the height limit
    // comes second and settles the final size.
    for (uint32_t id : {kWidthLimit, kHeightLimit}) {
        if (!Given(id)) continue;
        int64_t width = 0, height = 0;
        if (id == kWidthLimit) {
            width = std::min<int64_t>(ArgInt(id), deskWidth);
            // A 640 x 480 game with limit 2000 on a desktop 1280 wide gets width 1280 and height
            // 1280 * 480 / 640 = 960. Multiplying first matters: 480 / 640 alone is 0 in integers.
            height = width * record.mHeight / record.mWidth;
        } else {
            height = std::min<int64_t>(ArgInt(id), deskHeight);
            width = height * record.mWidth / record.mHeight;
        }
        // A very small limit can round the other side to 0: width 1 gives 1 * 480 / 640 = 0. Such
        // a size is skipped, as is a negative one.
        if (width <= 0 || height <= 0) continue;
        if (record.mIndex == 0) {
            ResizeMainWindow(record, static_cast<int32_t>(width), static_cast<int32_t>(height));
        } else {
            video::SetClientSize(record.mHwnd, static_cast<int32_t>(width), static_cast<int32_t>(height));
        }
    }
    return 0;
}

// Values go into the record even when the window is closed; the desktop is called only for an open
// one.
int8_t ApplyTitleAndLook(WindowRecord& record) {
    if (Given(kTitle)) {
        record.mTitle = TitleArgument();
        if (Open(record)) video::SetWindowTitle(record.mHwnd, record.mTitle);
    }
    if (Given(kOpacity)) record.mOpacity = static_cast<int32_t>(ArgInt(kOpacity));
    if (Given(kVisible)) {
        auto visible = static_cast<uint8_t>(ArgInt(kVisible));
        // The desktop is called only when the value changes. Any value from 1 up shows the window.
        if (visible != record.mVisible && Open(record)) video::ShowWindow(record.mHwnd, visible >= 1);
        record.mVisible = visible;
    }
    if (Given(kX)) record.mX = static_cast<int32_t>(ArgInt(kX));
    if (Given(kY)) record.mY = static_cast<int32_t>(ArgInt(kY));
    // Both coordinates are sent together, so the one not given comes from the record.
    if ((Given(kX) || Given(kY)) && Open(record)) video::SetWindowPosition(record.mHwnd, record.mX, record.mY);
    return 0;
}

int8_t ApplyOrder(WindowRecord& record) {
    if (!Given(kOrder)) return 0;
    int64_t order = ArgInt(kOrder);
    // Order 3 places a window behind the main window, which cannot stand behind itself. The
    // refusal comes even when the window is closed.
    if (order == 3 && record.mIndex == 0) return RefuseArgument(101310, kSlot, kOrder);
    if (!Open(record)) return 0;
    constexpr video::WindowOrder kOrders[] = {video::WindowOrder::Top, video::WindowOrder::Topmost,
                                              video::WindowOrder::Bottom, video::WindowOrder::BehindOf};
    // The order is the index into kOrders, so the range check must stay in step with the table;
    // other values are ignored.
    if (order >= 0 && order <= 3)
        video::SetWindowOrder(record.mHwnd, kOrders[order], g_WindowRecords[0].mHwnd);
    return 0;
}

int8_t ApplyBehaviour(WindowRecord& record) {
    if (Given(kMaximizeAllowed)) record.mMaximizeAllowed = static_cast<uint8_t>(ArgInt(kMaximizeAllowed));
    if (Given(kMinimizeAllowed)) record.mMinimizeAllowed = static_cast<uint8_t>(ArgInt(kMinimizeAllowed));
    if (Given(kCloseMode)) {
        int64_t mode = ArgInt(kCloseMode);
        // Mode 3 closes a window without quitting, so it is left to sub-windows. Permissions set
        // just above stay in force after this refusal.
        if (record.mIndex == 0 && (mode < 0 || mode > 2)) return RefuseArgument(101310, kSlot, kCloseMode);
        record.mCloseMode = static_cast<uint8_t>(mode);
    }
    if (Given(kFlashCount) && Open(record)) video::FlashWindow(record.mHwnd, static_cast<int>(ArgInt(kFlashCount)));
    return 0;
}

// A layer that cannot be found ends the command with -1; arguments handled before it remain
// applied.
int8_t ApplyLayers(WindowRecord& record) {
    if (Given(kScreenLayer)) {
        ObjectNode* layer = FindNamedLayer(kSlot, kScreenLayer);
        if (layer == nullptr) return -1;
        int32_t width = 0, height = 0;
        // An empty layer cannot be shown: the player gets a message, the window gives up its
        // current screen layer and the engine quits.
        if (LayerAccess().mSize(layer, width, height) && width == 0 && height == 0) {
            ShowMessageBox({}, Utf8ToCp932("サイズが 0x0 のレイヤセットを表示対象に指定することは出来ません。"));
            LayerAccess().mChangeScreenLayer(record.mScreenLayer, nullptr);
            record.mScreenLayer = nullptr;
            QuitAfterFailure();
            return -1;
        }
        // The call takes both the old and the new layer, so it must come before the record is
        // overwritten.
        LayerAccess().mChangeScreenLayer(record.mScreenLayer, layer);
        record.mScreenLayer = layer;
        MarkScreenLayer(record);
    }
    if (Given(kMenu)) {
        record.mMenuName = ArgString(kMenu);
        ShowMenuBar(record.mIndex);
    }
    if (Given(kShapeLayer)) {
        ObjectNode* layer = FindNamedLayer(kSlot, kShapeLayer);
        if (layer == nullptr) return -1;
        // 1 is not an error: the command yields for this pass, before the drag layer and the
        // window states are applied.
        if (!ShapeWindowFromLayer(g_WindowRecords[0], layer)) return 1;
    }
    if (Given(kDragLayer)) {
        ObjectNode* layer = FindNamedLayer(kSlot, kDragLayer);
        if (layer == nullptr) return -1;
        // Only stored here; IsDragPoint reads its pixels at each press.
        record.mDragLayer = layer;
    }
    return 0;
}

int8_t ApplyStates(WindowRecord& record) {
    bool open = Open(record);
    if (Given(kActivate) && ArgInt(kActivate) == 1 && open) video::FocusWindow(record.mHwnd);
    // Full screen belongs to the main window, so the argument has no effect on a sub-window. The
    // layer is redrawn only when SetFullScreen returns something other than 0.
    if (Given(kFullScreen) && record.mIndex == 0 && SetFullScreen(ArgInt(kFullScreen) != 0) != 0)
        MarkScreenLayer(record);
    if (Given(kMinimize) && open) {
        // 1 minimises and then hides the window, so 0 has to show it again before restoring it.
        // Other values do nothing.
        if (ArgInt(kMinimize) == 1) {
            video::MinimizeWindow(record.mHwnd);
            video::ShowWindow(record.mHwnd, false);
        } else if (ArgInt(kMinimize) == 0) {
            video::ShowWindow(record.mHwnd, true);
            video::RestoreWindow(record.mHwnd);
            if (record.mIndex == 0) g_Maximized = false;
            RequestDeviceRecreation();
            MarkScreenLayer(record);
        }
    }
    // Giving the argument is enough to toggle; its value is not read.
    if (Given(kMaximizeToggle)) ToggleMaximize(record);
    if (Given(kResizable)) {
        bool resizable = ArgInt(kResizable) != 0;
        // There is one resizable setting, and it acts on the main window's frame whichever window
        // is named. In full screen only the setting changes, and the frame is left alone.
        if (resizable != g_ResizableWindow) {
            g_ResizableWindow = resizable;
            if (!g_FullScreen && g_WindowRecords[0].mHwnd >= 0)
                video::SetWindowFrame(g_WindowRecords[0].mHwnd, g_FramedWindow, resizable);
            RequestDeviceRecreation();
        }
    }
    return 0;
}

// The steps in the order the command applies its arguments; the first that fails or yields
// ends it.
using Step = int8_t (*)(WindowRecord& record);
// Sizes come before states because ApplySize ignores the main window once it is full screen. A
// command giving both a width and full screen therefore resizes first and switches afterwards.
constexpr Step kSteps[] = {ApplySize, ApplyLimits, ApplyTitleAndLook, ApplyOrder, ApplyBehaviour, ApplyLayers,
                           ApplyStates};

}  // namespace

// Naming a closed sub-window opens it, and the remaining arguments then apply to the new window. A
// closed main window is not opened here; its record just takes the values.
int8_t WindowSetCommand() {
    if (FetchArguments(kSlot) != 0) return -1;
    WindowRecord& record = CommandWindow();
    bool opened = false;
    if (!Open(record) && record.mIndex != 0) {
        if (OpenSubWindow(record) != 0) return -1;
        opened = true;
    }
    for (Step step : kSteps) {
        // A new window already has its size.
        if (opened && step == &ApplySize) continue;
        // Both -1 (failed) and 1 (yields) end the loop and go back to the caller. Steps already
        // done are not undone.
        if (int8_t result = step(record); result != 0) return result;
    }
    return 0;
}

// Hides a sub-window without destroying it, so it still counts as open. The main window is refused
// with 101330, and a closed sub-window is a quiet success.
int8_t WindowHideCommand() {
    constexpr uint32_t kHideSlot = 104;
    if (FetchArguments(kHideSlot) != 0) return -1;
    WindowRecord& record = CommandWindow();
    if (record.mIndex == 0) return RefuseArgument(101330, kHideSlot, 0);
    if (record.mHwnd >= 0) video::ShowWindow(record.mHwnd, false);
    return 0;
}

/*
 * Stands in for a desktop by keeping windows, cursor and display mode as plain records in memory.
 * A window id is an index into g_HeadlessWindows, and the calls that work on a window look it up
 * through Find and do nothing, or return a failure or empty value, when it is gone. Changes of
 * place, size and minimised or maximised state go out as events through Push. Present draws into a
 * window's record, from which LastPresented reads the picture back. Init must come before the
 * first window, as it clears the records and sets the mode used for centring.
 */
#include "platform/video/headless/headless_video.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/video/state.h"

namespace video {
namespace {

// Larger windows than any desktop can show are refused rather than allocated.
constexpr int kMaxWindowSide = 16384;

// The modes a usual monitor offers, largest first as SDL lists them; those larger than the
// headless desktop are left out and the desktop's own size is always one of them.
constexpr DisplayMode kUsualModes[] = {
    {2560, 1440, 32, 60}, {1920, 1200, 32, 60}, {1920, 1080, 32, 60}, {1680, 1050, 32, 60}, {1600, 1200, 32, 60},
    {1600, 900, 32, 60},  {1440, 900, 32, 60},  {1366, 768, 32, 60},  {1280, 1024, 32, 60}, {1280, 960, 32, 60},
    {1280, 800, 32, 60},  {1280, 720, 32, 60},  {1024, 768, 32, 60},  {800, 600, 32, 60},   {640, 480, 32, 60},
};

// Null for an id out of range or a destroyed window. The pointer leads into the vector, so it must
// not be held across CreateWindow, which may move the records.
HeadlessWindow* Find(WindowId window) {
    if (window < 0 || static_cast<size_t>(window) >= g_HeadlessWindows.size()) return nullptr;
    HeadlessWindow& record = g_HeadlessWindows[static_cast<size_t>(window)];
    return record.mAlive ? &record : nullptr;
}

// The configured desktop size, as opposed to g_HeadlessDesktop.mMode, which a full-screen mode
// change replaces. This is the mode to go back to.
DisplayMode DesktopMode() { return DisplayMode{g_VideoOptions.mDesktopWidth, g_VideoOptions.mDesktopHeight, 32, 60}; }

// Like the desktop, the backend reports what it changed as events.
void Push(EventKind kind, WindowId window, int x = 0, int y = 0) {
    // x and y mean what the kind says: Resized carries the new width and height in them, Moved the
    // new position.
    Event event;
    event.mKind = kind;
    event.mWindow = window;
    event.mX = x;
    event.mY = y;
    PushEvent(event);
}

void Resize(WindowId window, HeadlessWindow& record, int width, int height) {
    // Clamped before the comparison, so that only a real change raises an event: a request for 0 x
    // 20000 becomes 1 x 16384, and repeating it stays silent.
    width = std::clamp(width, 1, kMaxWindowSide);
    height = std::clamp(height, 1, kMaxWindowSide);
    if (width == record.mWidth && height == record.mHeight) return;
    record.mWidth = width;
    record.mHeight = height;
    // The old picture no longer fits the new size. LastPresented fails from here until the next
    // Present.
    record.mPixels.clear();
    Push(EventKind::Resized, window, width, height);
}

void Place(WindowId window, HeadlessWindow& record, int x, int y) {
    // Staying in place raises no event, so callers may repeat a position freely.
    if (x == record.mX && y == record.mY) return;
    record.mX = x;
    record.mY = y;
    Push(EventKind::Moved, window, x, y);
}

// The state is reset even when the size is refused. g_HeadlessMonitor is left alone, so a monitor
// configured before Init stays in force.
bool Init(const DriverOptions& options) {
    g_HeadlessWindows.clear();
    g_HeadlessDesktop = HeadlessDesktop{};
    g_HeadlessDesktop.mMode = DisplayMode{options.mDesktopWidth, options.mDesktopHeight, 32, 60};
    return options.mDesktopWidth > 0 && options.mDesktopHeight > 0;
}

void Shutdown() { g_HeadlessWindows.clear(); }

DesktopInfo GetDesktop() {
    const DisplayMode& mode = g_HeadlessDesktop.mMode;
    return DesktopInfo{mode.mWidth, mode.mHeight, mode.mBits, mode.mRefresh};
}

WindowId CreateWindow(const WindowDesc& desc, const std::string& titleUtf8) {
    if (desc.mWidth <= 0 || desc.mHeight <= 0 || desc.mWidth > kMaxWindowSide || desc.mHeight > kMaxWindowSide) {
        return -1;
    }
    HeadlessWindow record;
    record.mAlive = true;
    record.mTitleUtf8 = titleUtf8;
    record.mClassName = desc.mClassName;
    record.mWidth = desc.mWidth;
    record.mHeight = desc.mHeight;
    record.mFramed = desc.mFramed;
    record.mResizable = desc.mResizable;
    // An unplaced window is centred on the mode now in force: 640 wide on a 1280 desktop gives x =
    // 320. One wider than the desktop starts left of it, so 800 on 640 gives -80.
    record.mX = desc.mPlaced ? desc.mX : (g_HeadlessDesktop.mMode.mWidth - desc.mWidth) / 2;
    record.mY = desc.mPlaced ? desc.mY : (g_HeadlessDesktop.mMode.mHeight - desc.mHeight) / 2;
    // Records are only ever appended, so an id is not given out twice until Init or Shutdown
    // empties the list.
    g_HeadlessWindows.push_back(std::move(record));
    return static_cast<WindowId>(g_HeadlessWindows.size() - 1);
}

void DestroyWindow(WindowId window) {
    // The slot is blanked rather than erased, since erasing it would shift the ids of all later
    // windows.
    if (HeadlessWindow* record = Find(window)) *record = HeadlessWindow{};
}

bool WindowExists(WindowId window) { return Find(window) != nullptr; }

void ShowWindow(WindowId window, bool visible) {
    if (HeadlessWindow* record = Find(window)) record->mVisible = visible;
}

bool WindowVisible(WindowId window) {
    HeadlessWindow* record = Find(window);
    return record != nullptr && record->mVisible;
}

void SetWindowTitle(WindowId window, const std::string& titleUtf8) {
    if (HeadlessWindow* record = Find(window)) record->mTitleUtf8 = titleUtf8;
}

std::string GetWindowTitle(WindowId window) {
    HeadlessWindow* record = Find(window);
    return record != nullptr ? record->mTitleUtf8 : std::string();
}

// There are no native windows here to adopt, so each handle gets the same -1 as a refused
// CreateWindow.
WindowId AdoptNativeWindow(uint64_t) { return -1; }

void RestoreWindow(WindowId window);

// A minimised window is restored; a maximised one stays maximised.
void RaiseWindow(WindowId window) {
    HeadlessWindow* record = Find(window);
    if (record == nullptr) return;
    // RestoreWindow undoes one state per call and takes the minimised one first, which is why a
    // maximised window comes back maximised.
    if (record->mMinimized) RestoreWindow(window);
    record->mVisible = true;
}

void GetClientSize(WindowId window, int& width, int& height) {
    HeadlessWindow* record = Find(window);
    width = record != nullptr ? record->mWidth : 0;
    height = record != nullptr ? record->mHeight : 0;
}

// Copies the picture into the client picture at `dest`, clipped to the client area; a
// destination of another size takes the nearest source pixel, as a plain stretch does.
bool Present(WindowId window, const Picture& picture, Rect dest) {
    HeadlessWindow* record = Find(window);
    if (record == nullptr) return false;
    size_t clientPitch = static_cast<size_t>(record->mWidth) * 4;
    // At an unchanged size this keeps the earlier pixels, so a picture covering part of the client
    // is laid over what was there. After a Resize the buffer starts again as zero bytes.
    record->mPixels.resize(clientPitch * static_cast<size_t>(record->mHeight));
    int64_t x0 = std::max<int64_t>(dest.mX, 0);
    int64_t y0 = std::max<int64_t>(dest.mY, 0);
    // Summed in 64 bits, so that a far-off position plus a width cannot overflow. A dest at x =
    // -10 and 100 wide on a client 50 wide is cut to columns 0 to 49.
    int64_t x1 = std::min<int64_t>(static_cast<int64_t>(dest.mX) + dest.mWidth, record->mWidth);
    int64_t y1 = std::min<int64_t>(static_cast<int64_t>(dest.mY) + dest.mHeight, record->mHeight);
    bool sameSize = dest.mWidth == picture.mWidth && dest.mHeight == picture.mHeight;
    for (int64_t y = y0; y < y1; ++y) {
        // A dest without height never gets here, because y1 is then no larger than y0, so the
        // division is never by zero; the same holds for the width in the loop over x below.
        int64_t sourceY = (y - dest.mY) * picture.mHeight / dest.mHeight;
        const uint8_t* sourceRow = picture.mPixels + sourceY * picture.mPitch;
        uint8_t* row = reinterpret_cast<uint8_t*>(record->mPixels.data()) + static_cast<size_t>(y) * clientPitch;
        if (sameSize) {
            // A dest wholly beside the client gives x1 <= x0, and a negative difference cast to
            // size_t would become a huge copy.
            if (x1 > x0) {
                std::memcpy(row + x0 * 4, sourceRow + (x0 - dest.mX) * 4, static_cast<size_t>(x1 - x0) * 4);
            }
            continue;
        }
        for (int64_t x = x0; x < x1; ++x) {
            // Rounds down: a picture 2 pixels wide stretched to 5 takes source columns 0, 0, 0, 1,
            // 1.
            int64_t sourceX = (x - dest.mX) * picture.mWidth / dest.mWidth;
            std::memcpy(row + x * 4, sourceRow + sourceX * 4, 4);
        }
    }
    return true;
}

// Fails, leaving the outputs untouched, when nothing has been presented since the window was made
// or last changed size.
bool LastPresented(WindowId window, std::string& pixels, int& width, int& height) {
    HeadlessWindow* record = Find(window);
    if (record == nullptr || record->mPixels.empty()) return false;
    pixels = record->mPixels;
    width = record->mWidth;
    height = record->mHeight;
    return true;
}

// There is no system queue to drain: Push reports changes at the moment they are made.
void PumpEvents() {}

// The pointer is wherever it was last put; replayed input moves the game's own pointer state,
// not this one.
void GetCursorPosition(int& x, int& y) {
    x = g_HeadlessDesktop.mCursorX;
    y = g_HeadlessDesktop.mCursorY;
}

void SetClientSize(WindowId window, int width, int height) {
    if (HeadlessWindow* record = Find(window)) Resize(window, *record, width, height);
}

void GetWindowPosition(WindowId window, int& x, int& y) {
    HeadlessWindow* record = Find(window);
    x = record != nullptr ? record->mX : 0;
    y = record != nullptr ? record->mY : 0;
}

void SetWindowPosition(WindowId window, int x, int y) {
    if (HeadlessWindow* record = Find(window)) Place(window, *record, x, y);
}

void SetMinimumClientSize(WindowId window, int width, int height) {
    if (HeadlessWindow* record = Find(window)) {
        record->mMinWidth = width;
        record->mMinHeight = height;
    }
}

// The headless desktop has no pixels around the client, so a band changes nothing there.
void SetWindowBand(WindowId window, const WindowBand& band) {
    if (HeadlessWindow* record = Find(window)) record->mBand = band;
}

void SetClientAspect(WindowId window, int width, int height) {
    if (HeadlessWindow* record = Find(window)) {
        record->mAspectWidth = width;
        record->mAspectHeight = height;
    }
}

void SetWindowFrame(WindowId window, bool framed, bool resizable) {
    if (HeadlessWindow* record = Find(window)) {
        record->mFramed = framed;
        record->mResizable = resizable;
    }
}

void MinimizeWindow(WindowId window) {
    HeadlessWindow* record = Find(window);
    if (record == nullptr || record->mMinimized) return;
    // Only the flag changes. Place, size and visibility stay, so restoring needs no saved
    // rectangle.
    record->mMinimized = true;
    Push(EventKind::Minimized, window);
}

// A maximised window fills the monitor's work area, which headless is the whole desktop.
void MaximizeWindow(WindowId window) {
    HeadlessWindow* record = Find(window);
    // mRestoreRect is shared with SetFullScreen. Maximising a window already in either state would
    // overwrite the place it has to return to.
    if (record == nullptr || record->mMaximized || record->mFullScreen != FullScreenKind::None) return;
    record->mMinimized = false;
    // Saved before Place and Resize below change these very fields.
    record->mRestoreRect = Rect{record->mX, record->mY, record->mWidth, record->mHeight};
    record->mMaximized = true;
    // The state event goes out first, followed by Moved and Resized where those values really
    // change.
    Push(EventKind::Maximized, window);
    Place(window, *record, 0, 0);
    Resize(window, *record, g_HeadlessDesktop.mMode.mWidth, g_HeadlessDesktop.mMode.mHeight);
}

void RestoreWindow(WindowId window) {
    HeadlessWindow* record = Find(window);
    if (record == nullptr) return;
    // A window maximised and then minimised needs two calls: the first brings it back maximised,
    // the second to its saved place and size.
    if (record->mMinimized) {
        record->mMinimized = false;
        Push(EventKind::Restored, window);
        return;
    }
    if (!record->mMaximized) return;
    record->mMaximized = false;
    Push(EventKind::Restored, window);
    Place(window, *record, record->mRestoreRect.mX, record->mRestoreRect.mY);
    Resize(window, *record, record->mRestoreRect.mWidth, record->mRestoreRect.mHeight);
}

WindowState GetWindowState(WindowId window) {
    HeadlessWindow* record = Find(window);
    if (record == nullptr) return WindowState{};
    return WindowState{record->mMinimized, record->mMaximized};
}

// Focus has no record of its own, so this also shows the window and restores it if minimised.
void FocusWindow(WindowId window) { RaiseWindow(window); }

void SetWindowOpacity(WindowId window, float opacity) {
    if (HeadlessWindow* record = Find(window)) record->mOpacity = opacity;
}

void SetWindowOrder(WindowId window, WindowOrder order, WindowId) {
    if (HeadlessWindow* record = Find(window)) record->mOrder = order;
}

void FlashWindow(WindowId window, int count) {
    if (HeadlessWindow* record = Find(window)) record->mFlashCount = count;
}

// Keeps the shape as a mask with one byte per pixel: 1 where the picture's alpha is above zero,
// else 0. A null picture takes the shape away.
bool SetWindowShape(WindowId window, const Picture* picture) {
    HeadlessWindow* record = Find(window);
    if (record == nullptr) return false;
    record->mShape.clear();
    record->mShapeWidth = record->mShapeHeight = 0;
    if (picture == nullptr) return true;
    record->mShapeWidth = picture->mWidth;
    record->mShapeHeight = picture->mHeight;
    record->mShape.resize(static_cast<size_t>(picture->mWidth) * static_cast<size_t>(picture->mHeight));
    for (int y = 0; y < picture->mHeight; ++y) {
        // Source rows are mPitch bytes apart, while the mask is packed to the picture's width. In
        // a picture 100 wide, pixel (3, 2) reads byte 15 of row 2 and sets mask entry 203.
        const uint8_t* row = picture->mPixels + static_cast<size_t>(y) * static_cast<size_t>(picture->mPitch);
        for (int x = 0; x < picture->mWidth; ++x)
            record->mShape[static_cast<size_t>(y) * static_cast<size_t>(picture->mWidth) + static_cast<size_t>(x)] =
                row[x * 4 + 3] != 0 ? 1 : 0;
    }
    return true;
}

void SetDragTest(WindowId window, DragTest test) {
    if (HeadlessWindow* record = Find(window)) record->mDragTest = test;
}

int MonitorCount() { return 1; }

bool GetMonitor(int index, MonitorInfo& info) {
    if (index != 0) return false;
    const DisplayMode& mode = g_HeadlessDesktop.mMode;
    // Taken from the mode in force, so the bounds follow a full-screen mode change.
    info.mBounds = Rect{0, 0, mode.mWidth, mode.mHeight};
    const Rect& work = g_HeadlessMonitor.mWorkArea;
    // A work area without width or height counts as not configured and gives way to the full
    // bounds; likewise a scale of 0 or less becomes 1.
    info.mWorkArea = work.mWidth > 0 && work.mHeight > 0 ? work : info.mBounds;
    info.mScale = g_HeadlessMonitor.mScale > 0.0f ? g_HeadlessMonitor.mScale : 1.0f;
    info.mBits = mode.mBits;
    return true;
}

int MonitorOfWindow(WindowId) { return 0; }

std::vector<DisplayMode> GetDisplayModes(int monitor) {
    if (monitor != 0) return {};
    // A configured list is returned as it is, with no filtering by the desktop's size.
    if (!g_HeadlessMonitor.mModes.empty()) return g_HeadlessMonitor.mModes;
    // Measured against the configured desktop, not the mode in force, so going full screen in a
    // small mode does not shorten the list.
    DisplayMode desktop = DesktopMode();
    std::vector<DisplayMode> modes;
    bool desktopListed = std::any_of(std::begin(kUsualModes), std::end(kUsualModes), [&](const DisplayMode& mode) {
        return mode.mWidth == desktop.mWidth && mode.mHeight == desktop.mHeight;
    });
    // A desktop of 1000 x 700 is not in the table and goes first, before 800 x 600 and 640 x 480;
    // this keeps the largest in front. One of 1280 x 720 is in the table and is not added twice.
    if (!desktopListed) modes.push_back(desktop);
    for (const DisplayMode& mode : kUsualModes) {
        if (mode.mWidth <= desktop.mWidth && mode.mHeight <= desktop.mHeight) modes.push_back(mode);
    }
    return modes;
}

bool SetFullScreen(WindowId window, FullScreenKind kind, const DisplayMode& mode) {
    HeadlessWindow* record = Find(window);
    if (record == nullptr) return false;
    // A mode change must name an offered size and depth; the refresh rate is not compared. The
    // check comes before anything is written, so a refusal leaves window and desktop as they were.
    if (kind == FullScreenKind::ModeChange) {
        std::vector<DisplayMode> modes = GetDisplayModes(0);
        bool offered = std::any_of(modes.begin(), modes.end(), [&](const DisplayMode& m) {
            return m.mWidth == mode.mWidth && m.mHeight == mode.mHeight && m.mBits == mode.mBits;
        });
        if (!offered) return false;
    }
    // Saved only on the way in from a window. Going from one full-screen kind to another keeps the
    // first rectangle, not the full-screen one.
    if (record->mFullScreen == FullScreenKind::None && kind != FullScreenKind::None) {
        record->mRestoreRect = Rect{record->mX, record->mY, record->mWidth, record->mHeight};
    }
    FullScreenKind was = record->mFullScreen;
    record->mFullScreen = kind;
    if (kind == FullScreenKind::None) {
        g_HeadlessDesktop.mMode = DesktopMode();
        // Asking for None on a window that was not full screen must not move it to a rectangle it
        // never saved for this.
        if (was != FullScreenKind::None) {
            Place(window, *record, record->mRestoreRect.mX, record->mRestoreRect.mY);
            Resize(window, *record, record->mRestoreRect.mWidth, record->mRestoreRect.mHeight);
        }
        return true;
    }
    // Set before Resize, which takes its size from here. Only ModeChange uses the caller's mode;
    // another full-screen kind covers the configured desktop.
    g_HeadlessDesktop.mMode = kind == FullScreenKind::ModeChange ? mode : DesktopMode();
    Place(window, *record, 0, 0);
    Resize(window, *record, g_HeadlessDesktop.mMode.mWidth, g_HeadlessDesktop.mMode.mHeight);
    return true;
}

void ShowCursor(bool visible) { g_HeadlessDesktop.mCursorShown = visible; }

bool CursorShown() { return g_HeadlessDesktop.mCursorShown; }

void WarpCursor(int x, int y) {
    g_HeadlessDesktop.mCursorX = x;
    g_HeadlessDesktop.mCursorY = y;
}

void SetCursorShape(CursorShape shape) {
    g_HeadlessDesktop.mCursorShape = shape;
    // A shape and an image exclude each other: this flag tells which was set last.
    g_HeadlessDesktop.mCursorImage = false;
}

CursorImageResult SetCursorImage(const Picture& picture, int hotX, int hotY) {
    // Just the size and hot spot are recorded, not the pixels. The earlier shape stays in its
    // field until SetCursorShape is called again.
    g_HeadlessDesktop.mCursorImage = true;
    g_HeadlessDesktop.mCursorImageWidth = picture.mWidth;
    g_HeadlessDesktop.mCursorImageHeight = picture.mHeight;
    g_HeadlessDesktop.mCursorHotX = hotX;
    g_HeadlessDesktop.mCursorHotY = hotY;
    return CursorImageResult::Done;
}

// The table through which the video layer reaches these functions. Designated initialisers must
// stand in the order in which VideoBackend declares its members, so a new entry has to go in its
// matching place.
const VideoBackend kHeadless = {
    .mInit = Init,
    .mShutdown = Shutdown,
    .mGetDesktop = GetDesktop,
    .mCreateWindow = CreateWindow,
    .mDestroyWindow = DestroyWindow,
    .mWindowExists = WindowExists,
    .mShowWindow = ShowWindow,
    .mWindowVisible = WindowVisible,
    .mSetWindowTitle = SetWindowTitle,
    .mGetWindowTitle = GetWindowTitle,
    .mAdoptNativeWindow = AdoptNativeWindow,
    .mRaiseWindow = RaiseWindow,
    .mGetClientSize = GetClientSize,
    .mPresent = Present,
    .mLastPresented = LastPresented,
    .mPumpEvents = PumpEvents,
    .mGetCursorPosition = GetCursorPosition,
    .mSetClientSize = SetClientSize,
    .mGetWindowPosition = GetWindowPosition,
    .mSetWindowPosition = SetWindowPosition,
    .mSetMinimumClientSize = SetMinimumClientSize,
    .mSetWindowFrame = SetWindowFrame,
    .mMinimizeWindow = MinimizeWindow,
    .mMaximizeWindow = MaximizeWindow,
    .mRestoreWindow = RestoreWindow,
    .mGetWindowState = GetWindowState,
    .mFocusWindow = FocusWindow,
    .mSetWindowOpacity = SetWindowOpacity,
    .mSetWindowOrder = SetWindowOrder,
    .mFlashWindow = FlashWindow,
    .mSetWindowShape = SetWindowShape,
    .mSetDragTest = SetDragTest,
    .mMonitorCount = MonitorCount,
    .mGetMonitor = GetMonitor,
    .mMonitorOfWindow = MonitorOfWindow,
    .mGetDisplayModes = GetDisplayModes,
    .mSetFullScreen = SetFullScreen,
    .mShowCursor = ShowCursor,
    .mCursorShown = CursorShown,
    .mWarpCursor = WarpCursor,
    .mSetClientAspect = SetClientAspect,
    .mSetWindowBand = SetWindowBand,
    .mSetCursorShape = SetCursorShape,
    .mSetCursorImage = SetCursorImage,
};

}  // namespace

const VideoBackend& HeadlessVideoBackend() { return kHeadless; }

// Replaces the whole setting. An empty mode list, a scale of 0 or less and an empty work area each
// select the default in GetDisplayModes or GetMonitor. No event is raised, so callers see the
// change when they next ask.
void ConfigureHeadlessMonitor(const HeadlessMonitor& monitor) {
    g_HeadlessMonitor = HeadlessMonitorSetting{monitor.mModes, monitor.mScale, monitor.mWorkArea};
}

}  // namespace video

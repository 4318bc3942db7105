#pragma once
// One of the four game windows: record 0 is the main window, 1 to 3 the sub-windows that the
// window commands open. A record without a desktop window (mHwnd -1) is not open.

#include <cstdint>
#include <string>

#include "platform/video/video.h"

struct ObjectNode;

inline constexpr int kWindowCount = 4;
inline constexpr size_t kWindowTitleLimit = 128;

struct WindowRecord {
    // A record as it is at start: only the main window may be maximised.
    explicit WindowRecord(int32_t index = 0) : mIndex(index), mMaximizeAllowed(index == 0 ? 1 : 0) {}

    int32_t mIndex = 0;
    int32_t mWidth = 0, mHeight = 0;  // the game screen shown in this window
    uint8_t mShowAtFirstFrame = 1;
    // What the close button does: 0 report to scripts, 1 ask first, 2 quit at once, 3 close
    // this window without quitting.
    uint8_t mCloseMode = 1;
    uint8_t mMaximizeAllowed = 0;
    uint8_t mMinimizeAllowed = 1;
    std::string mTitle;  // Shift-JIS, at most 128 bytes
    std::string mClassName;
    ObjectNode* mScreenLayer = nullptr;
    std::string mMenuName;
    video::WindowId mHwnd = -1;
    bool mActive = false;
    bool mMinimized = false;
    int32_t mOpacity = 256;
    uint8_t mVisible = 0;
    int32_t mX = 0, mY = 0;
    ObjectNode* mDragLayer = nullptr;

    // The pointer: game coordinates in the main window, client coordinates in sub-windows.
    int32_t mMouseX = 0, mMouseY = 0;
    bool mMouseOutside = true;
    bool mMouseFar = true;  // outside the game screen and the border around it
    // Automatic cursor hiding (main window only).
    bool mCursorHideArmed = false;
    uint32_t mCursorHideStart = 0;
    uint8_t mShowCursorOnMove = 1, mShowCursorOnButton = 1, mShowCursorOnWheel = 1;
};

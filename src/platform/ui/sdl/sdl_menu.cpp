/*
 * Runs menus on an SDL desktop in a nested event loop that returns once the menu has ended. A
 * MenuTracker holds the open levels, the highlight and the choice; input is fed to it, and the
 * panel windows are then brought back into line with it. A pop-up hands its choice back as a
 * result, while a bar's menu posts it as a MenuCommand event. The bar gets no panel of its own:
 * its state lives in g_WindowMenus and is drawn in the window's band. Events the menu does not use
 * up are held and pushed back at the end.
 */
#include "platform/ui/sdl/sdl_menu.h"

#include <SDL.h>

#include <string_view>
#include <vector>

#include "platform/os/quit_signals.h"
#include "platform/ui/menu_layout.h"
#include "platform/ui/menu_tracker.h"
#include "platform/ui/state.h"
#include "platform/video/sdl/sdl_x11.h"

namespace ui {
namespace {

// False before SDL's video part is up, and under the two drivers that put nothing on a screen: a
// modal loop there would wait for input to a menu nobody can see.
bool DesktopShowsWindows() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) != "offscreen" && std::string_view(driver) != "dummy";
}

PixelRect ToPixelRect(const video::Rect& r) { return {r.mX, r.mY, r.mWidth, r.mHeight}; }

// The monitor that holds the point, else the first one.
PixelRect ScreenAt(int32_t x, int32_t y) {
    video::MonitorInfo info;
    for (int i = 0; i < video::MonitorCount(); ++i)
        if (video::GetMonitor(i, info) && ToPixelRect(info.mBounds).Contains(x, y)) return ToPixelRect(info.mBounds);
    if (video::GetMonitor(0, info)) return ToPixelRect(info.mBounds);
    // With no monitor to ask, a rectangle of the desktop's size at the origin still gives the
    // tracker a screen to work with.
    video::DesktopInfo desktop = video::GetDesktop();
    return {0, 0, desktop.mWidth, desktop.mHeight};
}

// SDL's mouse events carry coordinates relative to the window that got them, while the tracker's
// levels lie in desktop coordinates, so the handlers ask for the pointer's place on the desktop
// instead.
void GlobalPointer(int32_t& x, int32_t& y) {
    int px = 0, py = 0;
    video::GetCursorPosition(px, py);
    x = px;
    y = py;
}

// One open menu panel in a borderless window of its own.
struct Panel {
    SDL_Window* mWindow = nullptr;
    // Borrowed from the tracker's level and compared by address, to tell whether the panel still
    // shows the same menu.
    const std::vector<MenuItem>* mItems = nullptr;
    int32_t mX = 0, mY = 0;
};

struct Session {
    MenuTracker mTracker;
    video::WindowId mBarWindow = -1;  // the window whose bar started the menu, -1 for a pop-up
    std::vector<Panel> mPanels;
    // The outermost panel while it holds the input grab, else null.
    SDL_Window* mGrabbed = nullptr;
    std::vector<SDL_Event> mKept;  // events for the other windows, handed back at the end
};

void ShowPicture(SDL_Window* window, const DialogPicture& picture) {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    // The surface only wraps the picture's pixels, which must outlive it. SDL asks for a writable
    // pointer, but the blit just reads from it, so the const_cast changes nothing in the picture.
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.mPixels.data()), picture.mWidth,
                                                             picture.mHeight, 32, picture.mWidth * 4, SDL_PIXELFORMAT_BGRA32);
    if (target != nullptr && source != nullptr) {
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_UpdateWindowSurface(window);
    }
    if (source != nullptr) SDL_FreeSurface(source);
}

// Closes from the innermost panel outwards, so that a submenu goes before the menu it hangs from.
void ClosePanelsFrom(Session& s, size_t first) {
    while (s.mPanels.size() > first) {
        // The grab is given up while its window still exists, and the pointer is cleared so that
        // SyncPanels can take a new grab.
        if (s.mPanels.back().mWindow == s.mGrabbed) {
            video::X11ReleaseInput(s.mGrabbed);
            s.mGrabbed = nullptr;
        }
        SDL_DestroyWindow(s.mPanels.back().mWindow);
        s.mPanels.pop_back();
    }
}

// The windows follow the tracker's open menus; each shows its menu with its highlight.
void SyncPanels(Session& s) {
    const MenuTracker& t = s.mTracker;
    // Level 0 of a bar's menu is the bar, which has no panel, so panel i shows level first + i. A
    // bar with a menu and a submenu open has three levels: first is 1 and wanted is 2. A pop-up
    // with one submenu has two levels: first is 0 and wanted is again 2.
    size_t first = !t.mLevels.empty() && t.mLevels[0].mBar ? 1 : 0;
    size_t wanted = t.mLevels.size() > first ? t.mLevels.size() - first : 0;
    for (size_t i = 0; i < s.mPanels.size() && i < wanted; ++i) {
        const MenuLevel& level = t.mLevels[first + i];
        const Panel& panel = s.mPanels[i];
        // The first panel that no longer matches goes together with all the deeper ones. If panel
        // 1 now has other items, panel 0 stays on screen and panels 1 and up are made again below.
        if (panel.mItems != level.mItems || panel.mX != level.mX || panel.mY != level.mY) {
            ClosePanelsFrom(s, i);
            break;
        }
    }
    ClosePanelsFrom(s, std::min(wanted, s.mPanels.size()));
    for (size_t i = s.mPanels.size(); i < wanted; ++i) {
        const MenuLevel& level = t.mLevels[first + i];
        SDL_Window* window = SDL_CreateWindow("", level.mX, level.mY, level.mGeometry.mWidth, level.mGeometry.mHeight,
                                              SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU |
                                                  SDL_WINDOW_SKIP_TASKBAR | SDL_WINDOW_ALWAYS_ON_TOP);
        // Going on to a deeper level would break the match between panel and level numbers. The
        // next pass of Run tries this level again.
        if (window == nullptr) break;
        // Done while the window is still hidden, so that it is set up as a pop-up before it first
        // appears.
        video::X11MakePopup(window);
        SDL_ShowWindow(window);
        s.mPanels.push_back({window, level.mItems, level.mX, level.mY});
    }
    // Each pass paints the panels in full, so a moved highlight or an uncovered window needs no
    // tracking of its own.
    for (size_t i = 0; i < s.mPanels.size(); ++i) {
        const MenuLevel& level = t.mLevels[first + i];
        ShowPicture(s.mPanels[i].mWindow, PaintMenuPanel(*level.mItems, level.mGeometry, level.mSelected));
    }
    SDL_Window* grab = s.mPanels.empty() ? nullptr : s.mPanels.front().mWindow;
    if (grab != s.mGrabbed) {
        if (s.mGrabbed != nullptr) video::X11ReleaseInput(s.mGrabbed);
        // A failed grab leaves mGrabbed null. The next pass then tries again, and until one
        // succeeds a loss of focus ends the menu in Run.
        s.mGrabbed = grab != nullptr && video::X11GrabInput(grab) ? grab : nullptr;
    }
    // first == 1 also guarantees that mLevels[0] exists and is the bar, which the lines below rely
    // on.
    if (s.mBarWindow >= 0 && static_cast<size_t>(s.mBarWindow) < g_WindowMenus.size() && first == 1) {
        WindowMenu& menu = g_WindowMenus[static_cast<size_t>(s.mBarWindow)];
        menu.mSelected = t.mEnded ? -1 : t.mLevels[0].mSelected;
        menu.mOpen = !t.mEnded && t.mBarOpen;
        video::RepaintWindowBand(s.mBarWindow);
    }
}

void Key(Session& s, const SDL_KeyboardEvent& key) {
    MenuTracker& t = s.mTracker;
    switch (key.keysym.sym) {
        case SDLK_UP: TrackKey(t, MenuKey::Up); return;
        case SDLK_DOWN: TrackKey(t, MenuKey::Down); return;
        case SDLK_LEFT: TrackKey(t, MenuKey::Left); return;
        case SDLK_RIGHT: TrackKey(t, MenuKey::Right); return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: TrackKey(t, MenuKey::Enter); return;
        case SDLK_ESCAPE: TrackKey(t, MenuKey::Escape); return;
        case SDLK_LALT:
        case SDLK_RALT:
        // Ends the menu without touching the choice.
        case SDLK_F10: t.mEnded = true; return;
        default: break;
    }
    SDL_Keycode c = key.keysym.sym;
    // SDL's letter keycodes are lower case while the tracker is given capitals: SDLK_c lies 2
    // above SDLK_a and becomes 'C'.
    if (c >= SDLK_a && c <= SDLK_z) TrackMnemonic(t, static_cast<char32_t>(U'A' + (c - SDLK_a)));
    if (c >= SDLK_0 && c <= SDLK_9) TrackMnemonic(t, static_cast<char32_t>(U'0' + (c - SDLK_0)));
}

// Runs the menu until it ends, modal: other windows' events wait until then.
void Run(Session& s) {
    MenuTracker& t = s.mTracker;
    // A quit signal closes the menu without a choice.
    while (!t.mEnded && os::QuitSignalNumber() == 0) {
        // Comes before the wait, so the first panel is on screen before any input is awaited, and
        // each later pass shows what the last event changed.
        SyncPanels(s);
        SDL_Event e;
        // The timeout brings an idle menu back to the quit signal check about four times a second.
        if (SDL_WaitEventTimeout(&e, 250) == 0) continue;
        int32_t x = 0, y = 0;
        switch (e.type) {
            case SDL_MOUSEMOTION:
                GlobalPointer(x, y);
                TrackPointerMove(t, x, y);
                break;
            case SDL_MOUSEBUTTONDOWN:
                GlobalPointer(x, y);
                TrackPointerDown(t, x, y);
                break;
            case SDL_MOUSEBUTTONUP:
                GlobalPointer(x, y);
                TrackPointerUp(t, x, y);
                break;
            case SDL_KEYDOWN: Key(s, e.key); break;
            case SDL_KEYUP:
            case SDL_TEXTINPUT:
            case SDL_TEXTEDITING:
            case SDL_MOUSEWHEEL: break;
            case SDL_QUIT:
                // Kept as well as ending the menu, so the program still gets its quit request once
                // the menu is gone.
                s.mKept.push_back(e);
                t.mEnded = true;
                break;
            case SDL_WINDOWEVENT:
                // Another program took the focus: the menu goes, as it does when a click lands there.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && s.mGrabbed == nullptr) t.mEnded = true;
                s.mKept.push_back(e);
                break;
            default: s.mKept.push_back(e); break;
        }
    }
    // Lets the bar's highlight follow the tracker's final state before the panels go.
    SyncPanels(s);
    ClosePanelsFrom(s, 0);
    // Pushed back only after the loop: an event returned to the queue earlier would be fetched
    // here again at once, and the loop would spin on it.
    for (SDL_Event& e : s.mKept) SDL_PushEvent(&e);
}

// Without a desktop the default result comes back before mShown is set, which tells the caller
// that no menu appeared. A menu closed without a choice has mShown set and mChosen empty.
MenuResult TrackPopup(const Menu& menu, int32_t x, int32_t y) {
    MenuResult result;
    if (!DesktopShowsWindows()) return result;
    result.mShown = true;
    Session s;
    s.mTracker = OpenPopupTracker(menu, x, y, ScreenAt(x, y));
    Run(s);
    result.mChosen = s.mTracker.mChosen;
    return result;
}

// Where a window's bar lies on the desktop, and how wide it is.
void BarPlace(video::WindowId window, const WindowMenu& menu, int32_t& x, int32_t& y, int32_t& width) {
    int cx = 0, cy = 0, cw = 0, ch = 0;
    video::GetWindowPosition(window, cx, cy);
    video::GetClientSize(window, cw, ch);
    x = cx;
    // A bar lies just above the client area, so its top is kMenuBarHeight less than the client's;
    // in the other places it starts at the client's top edge.
    y = menu.mPlace == MenuPlace::Bar ? cy - kMenuBarHeight : cy;
    width = menu.mPlace == MenuPlace::Strip && menu.mWidth > 0 ? menu.mWidth : cw;
}

// The bar's menus from bar item `item`; with `firstItem` its menu opens with the first item
// highlighted, as from the keyboard. The chosen item reaches the window as a menu command.
void RunBar(video::WindowId window, WindowMenu& menu, int32_t item, bool firstItem) {
    int32_t x = 0, y = 0, width = 0;
    BarPlace(window, menu, x, y, width);
    Session s;
    s.mBarWindow = window;
    s.mTracker = OpenBarTracker(menu.mMenu, x, y, width, item, ScreenAt(x, y));
    // Level 0 is the bar, so a second level means that the item's menu did open; only then is
    // there a first item to move to.
    if (firstItem && s.mTracker.mLevels.size() > 1) TrackKey(s.mTracker, MenuKey::Down);
    Run(s);
    // Run can also stop on a quit signal with the tracker not ended, which would leave the bar
    // drawn as open, so the record is reset here in any case.
    menu.mSelected = -1;
    menu.mOpen = false;
    video::RepaintWindowBand(window);
    if (!s.mTracker.mChosen) return;
    video::Event chosen;
    chosen.mKind = video::EventKind::MenuCommand;
    chosen.mWindow = window;
    chosen.mCode = static_cast<int>(*s.mTracker.mChosen);
    video::PushEvent(chosen);
}

// Returns true when the band has used up the event. An event that opens a menu returns only after
// the menu has closed, since RunBar is modal.
bool BandEvent(video::WindowId window, const video::Event& event) {
    if (window < 0 || static_cast<size_t>(window) >= g_WindowMenus.size()) return false;
    WindowMenu& menu = g_WindowMenus[static_cast<size_t>(window)];
    if (!menu.mPresent) return false;
    int32_t x = 0, y = 0, width = 0;
    BarPlace(window, menu, x, y, width);
    MenuGeometry bar = LayoutMenuBar(menu.mMenu.mItems, width);
    if (event.mKind == video::EventKind::KeyDown) {
        for (size_t i = 0; i < menu.mMenu.mItems.size(); ++i) {
            // When two items share a mnemonic, the first one in the bar wins.
            if (MnemonicOf(menu.mMenu.mItems[i]) != static_cast<char32_t>(event.mCode)) continue;
            RunBar(window, menu, static_cast<int32_t>(i), true);
            return true;
        }
        return false;
    }
    // Pointer events are measured from the bar's own top left corner, with the right and bottom
    // edges outside.
    bool inside = event.mX >= 0 && event.mY >= 0 && event.mX < width && event.mY < kMenuBarHeight;
    int32_t item = inside ? BarItemAt(bar, menu.mMenu.mItems, event.mX, event.mY) : -1;
    // Outside the bar item is -1, so a pointer that leaves clears the highlight here, although the
    // event is then passed on as unused. The band is repainted only on a change.
    if (event.mKind == video::EventKind::MouseMove && item != menu.mSelected) {
        menu.mSelected = item;
        video::RepaintWindowBand(window);
    }
    if (!inside) return false;
    switch (event.mKind) {
        case video::EventKind::MouseMove: return true;
        case video::EventKind::MouseDown:
            if (event.mCode == 1 && item >= 0) RunBar(window, menu, item, false);
            return true;
        default: return true;
    }
}

}  // namespace

MenuResult SdlTrackPopup(const Menu& menu, int32_t x, int32_t y) { return TrackPopup(menu, x, y); }

bool SdlMenuBandEvent(video::WindowId window, const video::Event& event) { return BandEvent(window, event); }

}  // namespace ui

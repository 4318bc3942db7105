/*
 * Carries out window requests straight through Xlib, on the display connection that SDL already
 * holds. Each public function first turns its SDL window into a display and window pair with X11Of
 * and gives up when that yields no display, so a caller can try it under any desktop driver.
 * Functions that change something flush before they return, because Xlib buffers requests and
 * could otherwise hold them back. Nothing is remembered between calls; an input grab lives in the
 * X server until X11ReleaseInput ends it.
 */
#include "platform/video/sdl/sdl_x11.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <vector>

namespace video {
namespace {

struct X11Window {
    Display* mDisplay = nullptr;
    Window mWindow = 0;
};

// Takes the BadWindow error of a request on a window that has gone, instead of ending the
// program as Xlib's own handler does.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// Gives a null display for a null window or one of another driver; callers test mDisplay alone.
// SDL refuses the query unless the version is filled in first.
X11Window X11Of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    return X11Window{info.info.x11.display, info.info.x11.window};
}

}  // namespace

bool X11SetWindowShape(SDL_Window* window, const Picture* picture) {
    X11Window x = X11Of(window);
    int eventBase = 0, errorBase = 0;
    if (x.mDisplay == nullptr || !XShapeQueryExtension(x.mDisplay, &eventBase, &errorBase)) return false;
    if (picture == nullptr) {
        // A mask of 0 (None) with ShapeSet takes the shape away, so the window is its full
        // rectangle again.
        XShapeCombineMask(x.mDisplay, x.mWindow, ShapeBounding, 0, 0, 0, ShapeSet);
        XFlush(x.mDisplay);
        return true;
    }
    // One rectangle per run of shown pixels in a row; rows of a typical shape have few runs.
    std::vector<XRectangle> runs;
    for (int y = 0; y < picture->mHeight; ++y) {
        const uint8_t* row = picture->mPixels + static_cast<size_t>(y) * static_cast<size_t>(picture->mPitch);
        int x0 = -1;
        // Goes one column past the end so that a run touching the right edge is closed too; the
        // width test comes first to keep that step from reading beyond the row. Alphas 0, 255,
        // 255, 0, 9 give two runs: x 1 width 2, and x 4 width 1.
        for (int px = 0; px <= picture->mWidth; ++px) {
            bool shown = px < picture->mWidth && row[px * 4 + 3] != 0;
            if (shown && x0 < 0) x0 = px;
            if (!shown && x0 >= 0) {
                runs.push_back(XRectangle{static_cast<short>(x0), static_cast<short>(y),
                                          static_cast<unsigned short>(px - x0), 1});
                x0 = -1;
            }
        }
    }
    // YXBanded promises rectangles sorted by row and then by column, which the loop order above
    // provides; keep both in step. A picture with no shown pixel sends zero rectangles, which
    // leaves an empty shape.
    XShapeCombineRectangles(x.mDisplay, x.mWindow, ShapeBounding, 0, 0, runs.data(), static_cast<int>(runs.size()),
                            ShapeSet, YXBanded);
    XFlush(x.mDisplay);
    return true;
}

bool X11SetClientAspect(SDL_Window* window, int width, int height, int bandHeight) {
    X11Window x = X11Of(window);
    if (x.mDisplay == nullptr) return false;
    XSizeHints* hints = XAllocSizeHints();
    if (hints == nullptr) return false;
    long supplied = 0;
    // The other hints (the minimum size SDL set) stay as they are.
    XGetWMNormalHints(x.mDisplay, x.mWindow, hints, &supplied);
    if (width > 0 && height > 0) {
        hints->flags |= PAspect;
        // Equal minimum and maximum ratios pin the shape to one value.
        hints->min_aspect.x = hints->max_aspect.x = width;
        hints->min_aspect.y = hints->max_aspect.y = height;
    } else {
        hints->flags &= ~PAspect;
    }
    // The window manager takes the base size off the window before it keeps the aspect.
    if (bandHeight > 0) {
        hints->flags |= PBaseSize;
        // With a band of 20 and an aspect of 640 x 480, a 640 x 500 window less the 0 x 20 base is
        // 640 x 480, which fits.
        hints->base_width = 0;
        hints->base_height = bandHeight;
    } else {
        hints->flags &= ~PBaseSize;
    }
    XSetWMNormalHints(x.mDisplay, x.mWindow, hints);
    XFree(hints);
    XFlush(x.mDisplay);
    return true;
}

bool X11PointerPosition(SDL_Window* window, int& x, int& y) {
    X11Window w = X11Of(window);
    if (w.mDisplay == nullptr) return false;
    Window root = 0, child = 0;
    int wx = 0, wy = 0;
    unsigned mask = 0;
    // False also when the pointer is on another X screen than the default one. Without an X11
    // window x and y stay untouched.
    return XQueryPointer(w.mDisplay, DefaultRootWindow(w.mDisplay), &root, &child, &x, &y, &wx, &wy, &mask) == True;
}

bool X11MakePopup(SDL_Window* window) {
    X11Window x = X11Of(window);
    if (x.mDisplay == nullptr) return false;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    // The mask names the one field the server reads, so the zeroed others change nothing.
    XChangeWindowAttributes(x.mDisplay, x.mWindow, CWOverrideRedirect, &attributes);
    XFlush(x.mDisplay);
    return true;
}

bool X11GrabInput(SDL_Window* window) {
    X11Window x = X11Of(window);
    if (x.mDisplay == nullptr) return false;
    // With owner events our own windows still see their pointer events; the rest come here.
    constexpr unsigned kPointerEvents = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    int pointer = XGrabPointer(x.mDisplay, x.mWindow, True, kPointerEvents, GrabModeAsync, GrabModeAsync, None, None,
                               CurrentTime);
    int keyboard = XGrabKeyboard(x.mDisplay, x.mWindow, True, GrabModeAsync, GrabModeAsync, CurrentTime);
    XFlush(x.mDisplay);
    // The grabs succeed or fail separately, so after false one may still be held; X11ReleaseInput
    // drops either.
    return pointer == GrabSuccess && keyboard == GrabSuccess;
}

void X11ReleaseInput(SDL_Window* window) {
    X11Window x = X11Of(window);
    if (x.mDisplay == nullptr) return;
    XUngrabPointer(x.mDisplay, CurrentTime);
    XUngrabKeyboard(x.mDisplay, CurrentTime);
    XFlush(x.mDisplay);
}

bool X11LowerWindow(SDL_Window* window, SDL_Window* other) {
    X11Window x = X11Of(window);
    if (x.mDisplay == nullptr) return false;
    X11Window above = X11Of(other);
    if (above.mDisplay == x.mDisplay && above.mWindow != 0) {
        // Listed from top to bottom: the first keeps its place and the second goes beneath it.
        Window order[2] = {above.mWindow, x.mWindow};
        XRestackWindows(x.mDisplay, order, 2);
    } else {
        XLowerWindow(x.mDisplay, x.mWindow);
    }
    XFlush(x.mDisplay);
    return true;
}

bool X11MarkDialog(SDL_Window* window) {
    X11Window x = X11Of(window);
    if (x.mDisplay == nullptr) return false;
    Atom type = XInternAtom(x.mDisplay, "_NET_WM_WINDOW_TYPE", False);
    Atom dialog = XInternAtom(x.mDisplay, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    // Xlib reads format 32 data as an array of longs, which is the size of an Atom, so the address
    // of one Atom serves as a list of one.
    XChangeProperty(x.mDisplay, x.mWindow, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&dialog),
                    1);
    XFlush(x.mDisplay);
    return true;
}

bool X11WindowGone(SDL_Window* window) {
    X11Window x = X11Of(window);
    if (x.mDisplay == nullptr) return false;
    // Lets errors of earlier requests reach the usual handler before it is swapped, since the
    // handler holds for the whole process.
    XSync(x.mDisplay, False);
    XErrorHandler previous = XSetErrorHandler(IgnoreXError);
    XWindowAttributes attributes;
    Status found = XGetWindowAttributes(x.mDisplay, x.mWindow, &attributes);
    // Any error still on its way must arrive before the previous handler returns.
    XSync(x.mDisplay, False);
    XSetErrorHandler(previous);
    return found == 0;
}

}  // namespace video

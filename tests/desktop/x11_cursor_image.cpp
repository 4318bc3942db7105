// x11_cursor_image: the mouse cursor as the X server shows it, read through XFixes.
//   x11_cursor_image shown [OUT.pam]   the cursor shown at the pointer now
//   x11_cursor_image font NAME         the core cursor font's shape NAME (left_ptr, xterm,
//                                      watch, ...) shown by a window of its own under the pointer
// Each prints "WxH+X+Y N HASH": the size, the hot spot, how many pixels are not transparent and
// a hash of the pixels (0xAARRGGBB, alpha premultiplied as the server keeps them). OUT.pam gets
// the picture (RGB_ALPHA, straight alpha).

#include <X11/Xlib.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

struct FontShape {
    const char* mName;
    unsigned mShape;
};

constexpr FontShape kShapes[] = {
    {"left_ptr", XC_left_ptr},
    {"xterm", XC_xterm},
    {"watch", XC_watch},
    {"tcross", XC_tcross},
    {"sb_v_double_arrow", XC_sb_v_double_arrow},
    {"sb_h_double_arrow", XC_sb_h_double_arrow},
    {"top_left_corner", XC_top_left_corner},
    {"top_right_corner", XC_top_right_corner},
    {"fleur", XC_fleur},
    {"pirate", XC_pirate},
    {"hand2", XC_hand2},
};

uint32_t Pixel(const XFixesCursorImage& image, size_t i) { return static_cast<uint32_t>(image.pixels[i]); }

void Describe(const XFixesCursorImage& image) {
    const size_t count = static_cast<size_t>(image.width) * image.height;
    uint64_t hash = 1469598103934665603ull;
    size_t seen = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = Pixel(image, i);
        if ((p >> 24) != 0) ++seen;
        for (int b = 0; b < 4; ++b) hash = (hash ^ ((p >> (8 * b)) & 0xFF)) * 1099511628211ull;
    }
    std::printf("%ux%u+%u+%u %zu %016llx\n", image.width, image.height, image.xhot, image.yhot, seen,
                static_cast<unsigned long long>(hash));
}

bool WritePam(const XFixesCursorImage& image, const char* path) {
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) return false;
    std::fprintf(out, "P7\nWIDTH %u\nHEIGHT %u\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", image.width, image.height);
    const size_t count = static_cast<size_t>(image.width) * image.height;
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = Pixel(image, i);
        const uint32_t a = p >> 24;
        unsigned char rgba[4] = {0, 0, 0, static_cast<unsigned char>(a)};
        for (int c = 0; c < 3 && a != 0; ++c)
            rgba[c] = static_cast<unsigned char>(std::min<uint32_t>(255, ((p >> (16 - 8 * c)) & 0xFF) * 255 / a));
        std::fwrite(rgba, 1, 4, out);
    }
    return std::fclose(out) == 0;
}

int Shown(Display* display, const char* pam) {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == nullptr) return 1;
    Describe(*image);
    const bool written = pam == nullptr || WritePam(*image, pam);
    XFree(image);
    return written ? 0 : 1;
}

// A window of the shape's cursor put under the pointer; its cursor is read once the server
// shows it (another serial than before), then the window goes again.
int FontCursor(Display* display, const char* name) {
    const FontShape* shape = nullptr;
    for (const FontShape& s : kShapes)
        if (std::strcmp(s.mName, name) == 0) shape = &s;
    if (shape == nullptr) {
        std::fprintf(stderr, "x11_cursor_image: no shape %s\n", name);
        return 2;
    }
    XFixesCursorImage* before = XFixesGetCursorImage(display);
    const unsigned long serial = before != nullptr ? before->cursor_serial : 0;
    if (before != nullptr) XFree(before);
    Window root = DefaultRootWindow(display), child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(display, root, &root, &child, &x, &y, &wx, &wy, &mask);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.cursor = XCreateFontCursor(display, shape->mShape);
    Window window = XCreateWindow(display, root, x - 16, y - 16, 32, 32, 0, CopyFromParent, InputOnly, CopyFromParent,
                                  CWOverrideRedirect | CWCursor, &attributes);
    XMapRaised(display, window);
    XSync(display, False);
    int status = 1;
    for (int i = 0; i < 100 && status != 0; ++i) {
        XFixesCursorImage* image = XFixesGetCursorImage(display);
        if (image != nullptr && image->cursor_serial != serial) {
            Describe(*image);
            status = 0;
        }
        if (image != nullptr) XFree(image);
        if (status != 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    XDestroyWindow(display, window);
    XFreeCursor(display, attributes.cursor);
    XSync(display, False);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const bool shown = argc >= 2 && argc <= 3 && std::strcmp(argv[1], "shown") == 0;
    const bool font = argc == 3 && std::strcmp(argv[1], "font") == 0;
    if (!shown && !font) {
        std::fprintf(stderr, "usage: x11_cursor_image shown [OUT.pam] | font NAME\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x11_cursor_image: no display\n");
        return 1;
    }
    int event = 0, error = 0;
    if (!XFixesQueryExtension(display, &event, &error)) {
        std::fprintf(stderr, "x11_cursor_image: the server has no XFixes\n");
        XCloseDisplay(display);
        return 1;
    }
    const int status = shown ? Shown(display, argc == 3 ? argv[2] : nullptr) : FontCursor(display, argv[2]);
    XCloseDisplay(display);
    return status;
}

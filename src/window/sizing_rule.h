#pragma once
// The rules that keep the main window's client area at the game's aspect ratio while the user
// resizes it. They work on client sizes: the desktop draws the frame around the client.

#include <cstdint>

struct ClientSize {
    int32_t mWidth = 0, mHeight = 0;
    bool operator==(const ClientSize&) const = default;
};

// Which side of the window the user dragged: a left or right edge, a top or bottom edge, or
// a corner.
enum class SizingEdge : uint8_t { Horizontal, Vertical, Corner };

// The desktop reports a new size after the drag, not the edge; the sides that changed tell.
SizingEdge EdgeOfResize(ClientSize before, ClientSize after);

// The proposed client size corrected to the game's ratio: an edge drag makes the other side
// follow; a corner drag keeps the side that needs the smaller change.
ClientSize ApplySizingRule(SizingEdge edge, int32_t gameWidth, int32_t gameHeight, ClientSize proposed);

// The largest client of the game's ratio inside the available size, each side capped at the
// desktop's.
ClientSize FitClientToRatio(int32_t gameWidth, int32_t gameHeight, ClientSize available, int32_t desktopWidth,
                            int32_t desktopHeight);

// The smallest client size the user may drag to: a quarter of the game's shorter side.
ClientSize MinimumClientSize(int32_t gameWidth, int32_t gameHeight);

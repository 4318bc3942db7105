/*
 * Works out client sizes at the game's aspect ratio from the arguments alone, without shared
 * state. EdgeOfResize tells which sides changed, and that edge decides in ApplySizingRule which
 * side follows the other. FitClientToRatio and MinimumClientSize give the upper and lower sizes by
 * the same ratio.
 */
#include "window/sizing_rule.h"

#include <algorithm>

namespace {

// A game height of zero counts as square, which avoids a division by zero.
double Ratio(int32_t gameWidth, int32_t gameHeight) {
    return gameHeight == 0 ? 1.0 : static_cast<double>(gameWidth) / static_cast<double>(gameHeight);
}

}  // namespace

SizingEdge EdgeOfResize(ClientSize before, ClientSize after) {
    bool widthChanged = before.mWidth != after.mWidth, heightChanged = before.mHeight != after.mHeight;
    if (widthChanged && !heightChanged) return SizingEdge::Horizontal;
    if (heightChanged && !widthChanged) return SizingEdge::Vertical;
    // Reached when both sides changed, and also when neither did.
    return SizingEdge::Corner;
}

ClientSize ApplySizingRule(SizingEdge edge, int32_t gameWidth, int32_t gameHeight, ClientSize proposed) {
    double a = Ratio(gameWidth, gameHeight);
    // The height that fits the width, and how much wider the window must be for its height.
    auto fittingHeight = static_cast<int32_t>(proposed.mWidth / a + 0.5);
    int32_t widthExcess = static_cast<int32_t>(a * proposed.mHeight + 0.5) - proposed.mWidth;
    ClientSize result = proposed;
    switch (edge) {
        case SizingEdge::Horizontal: result.mHeight = fittingHeight; break;
        case SizingEdge::Vertical: result.mWidth += widthExcess; break;
        // A corner drag enlarges the side that is too short. For a 640x480 game, 800x480 has an
        // excess of -160 and becomes 800x600; 640x600 has an excess of 160 and becomes 800x600 as
        // well.
        case SizingEdge::Corner:
            if (widthExcess <= 0) {
                result.mHeight = fittingHeight;
            } else {
                result.mWidth += widthExcess;
            }
            break;
    }
    return result;
}

ClientSize FitClientToRatio(int32_t gameWidth, int32_t gameHeight, ClientSize available, int32_t desktopWidth,
                            int32_t desktopHeight) {
    // Held in 64 bits so that the products compared below cannot overflow; comparing products also
    // avoids rounding in the choice of side.
    int64_t w = std::min(available.mWidth, desktopWidth), h = std::min(available.mHeight, desktopHeight);
    double a = Ratio(gameWidth, gameHeight);
    // The game is narrower than the available area: its height decides.
    if (static_cast<int64_t>(gameWidth) * h < w * static_cast<int64_t>(gameHeight)) {
        // A 640x480 game in 1920x1080 compares 691200 with 921600, so the height decides and the
        // result is 1440x1080.
        return ClientSize{static_cast<int32_t>(a * static_cast<double>(h) + 0.5), static_cast<int32_t>(h)};
    }
    // In 1000x1000 the same game is limited by the width and gets 1000x750.
    return ClientSize{static_cast<int32_t>(w), static_cast<int32_t>(static_cast<double>(w) / a + 0.5)};
}

ClientSize MinimumClientSize(int32_t gameWidth, int32_t gameHeight) {
    // The quarter becomes the height even for a tall game: 640x480 gives 160x120, 480x640 gives
    // 90x120.
    int32_t m = std::min(gameWidth, gameHeight) / 4;
    return ClientSize{static_cast<int32_t>(Ratio(gameWidth, gameHeight) * m), m};
}

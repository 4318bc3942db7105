/*
 * Builds each rule image by evaluating a brightness formula at every pixel of an opaque,
 * screen-sized canvas.
 */
#include "rules.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "backgrounds.h"

namespace {

// Fills every pixel with the grey level value(x, y) in 0..1.
Canvas PaintLevels(const std::function<float(float, float)>& value) {
    Canvas canvas = MakeCanvas(kScreenWidth, kScreenHeight, Hex(0x000000));
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            float v = std::clamp(value(static_cast<float>(x), static_cast<float>(y)), 0.0f, 1.0f);
            canvas.mPixels[static_cast<size_t>(y) * kScreenWidth + static_cast<size_t>(x)] = {v, v, v, 1.0f};
        }
    }
    return canvas;
}

}  // namespace

Canvas PaintRuleWipe() {
    // The slant comes from y counting a quarter as much as x; dividing by the sum at the far
    // corner takes the level from 1 at the top left to just above 0.
    return PaintLevels([](float x, float y) { return 1.0f - (x + 0.25f * y) / (kScreenWidth + 0.25f * kScreenHeight); });
}

Canvas PaintRuleCircle() {
    return PaintLevels([](float x, float y) {
        float dx = x - kScreenWidth / 2.0f, dy = y - kScreenHeight / 2.0f;
        float r = std::sqrt(dx * dx + dy * dy) / 551.0f;
        // The cosine repeats six times round the centre and shifts the edge by up to 0.04 either
        // way.
        float petals = 0.04f * std::cos(6.0f * std::atan2(dy, dx));
        return 1.0f - std::clamp(r + petals, 0.0f, 1.0f);
    });
}

Canvas PaintRuleBlinds() {
    return PaintLevels([](float, float y) {
        // Each 45-row band darkens by 0.75; the other 0.25 is spread over the height, so upper
        // bands lead.
        float band = std::fmod(y, 45.0f) / 45.0f;
        return 1.0f - (0.75f * band + 0.25f * y / kScreenHeight);
    });
}

#pragma once
// Colours of the demo's pictures: straight (not premultiplied) RGBA with channels 0..1.

#include <cstdint>

struct Rgba {
    float mR = 0.0f;
    float mG = 0.0f;
    float mB = 0.0f;
    float mA = 1.0f;
};

// 0xRRGGBB with an opacity.
constexpr Rgba Hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// t = 0 gives a, t = 1 gives b; every channel and the opacity are mixed.
Rgba Mix(Rgba a, Rgba b, float t);

Rgba WithAlpha(Rgba c, float alpha);

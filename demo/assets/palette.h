#pragma once
// The demo's palette: a dusk that turns into a starry night. Every picture takes its colours
// from here so the scenes, the characters and the interface belong together.

#include "paint_color.h"

namespace palette {

constexpr Rgba kNight = Hex(0x141230);
constexpr Rgba kIndigo = Hex(0x1E1A3C);
constexpr Rgba kViolet = Hex(0x2E2752);
constexpr Rgba kDusk = Hex(0x4A3B6B);
constexpr Rgba kMauve = Hex(0x7A5A86);
constexpr Rgba kRose = Hex(0xD9728A);
constexpr Rgba kDeepRose = Hex(0xA9506F);
constexpr Rgba kPeach = Hex(0xF2A07B);
constexpr Rgba kGold = Hex(0xFFD38A);
constexpr Rgba kCream = Hex(0xFFF4E0);
constexpr Rgba kTeal = Hex(0x5BB5B0);
constexpr Rgba kDeepTeal = Hex(0x2D6E73);
constexpr Rgba kInk = Hex(0x231A2E);
constexpr Rgba kNavy = Hex(0x2A3557);
constexpr Rgba kWood = Hex(0x5A3A3A);
constexpr Rgba kDarkWood = Hex(0x3A2530);
constexpr Rgba kSkin = Hex(0xFBE3D3);
constexpr Rgba kSkinShade = Hex(0xEFC3AE);
constexpr Rgba kBlush = Hex(0xF29A9A);
constexpr Rgba kWhite = Hex(0xFFFFFF);
constexpr Rgba kBlack = Hex(0x000000);

}  // namespace palette

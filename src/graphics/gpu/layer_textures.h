#pragma once
// The GPU textures that hold a layer's image: a grid of tiles, each its own texture, columns
// inside rows. The layout stays when the device goes (the textures are then 0), so a new device
// uploads every layer's image again as it was.

#include <array>
#include <cstdint>

inline constexpr int kTileLimit = 32;      // columns and rows stay below this
inline constexpr int kTextureEntries = 256;

struct LayerTextures {
    uint8_t mColumns = 0;  // TXNUM
    uint8_t mRows = 0;     // TYNUM
    std::array<int32_t, kTileLimit> mColumnWidths{};
    std::array<int32_t, kTileLimit> mRowHeights{};
    std::array<uint32_t, kTextureEntries> mTextures{};  // 0: none
    // How the tiles were made, so that they can be made again the same way.
    int32_t mSlot = 0;
    int32_t mMaxTileWidth = 0;
    int32_t mMaxTileHeight = 0;

    int TileCount() const { return mColumns * mRows; }
    bool HasLayout() const { return mColumns > 0 && mRows > 0; }
    uint32_t First() const { return mTextures[0]; }
};

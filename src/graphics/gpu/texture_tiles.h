#pragma once
// A layer's image as GPU texture tiles (KS_PASTESPRITE): tiles of powers of two no larger
// than the device allows, 512 x 256 and the caller's limit, each uploaded from the image (the
// part beyond the image transparent). A character model gets one tile of the screen's size,
// which the model library draws into.

#include <array>
#include <cstdint>

#include "graphics/gpu/layer_textures.h"

struct Layer;

// Whether layers are drawn on the GPU now: shader mode with a usable device.
bool GpuLayersActive();

// The tile sides for a length: each the smallest power of two from 16 to 8192 that holds the
// rest, then no more than the device's limit, `ownLimit` and `callerLimit` (0: none). The
// count, or -1 when a 32nd tile would be needed.
int TileSpans(int32_t length, int32_t deviceLimit, int32_t ownLimit, int32_t callerLimit,
              std::array<int32_t, kTileLimit>& spans);

// KS_PASTESPRITE: 0, or -1 after its message (the tiles made so far stay). `slot` is the
// texture entry the first tile goes to; `keep` keeps the textures of an unchanged layout.
int KS_PASTESPRITE(Layer& layer, int32_t slot, int32_t maxTileWidth, int32_t maxTileHeight, bool keep);
// Uploads the image again with the layout it had (after the device was made anew).
int RepasteLayerTextures(Layer& layer);

// Releases the tile textures; the layout stays when `keepLayout`.
void ReleaseLayerTextures(Layer& layer, bool keepLayout);

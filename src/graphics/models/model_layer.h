#pragma once
// A character model in a layer: loading a model file (the decoder of ".psb" files) and the
// release of its player. The layer shows a 2 x 2 placeholder image; the picture is the model
// library's, drawn into the layer's tile each GPU frame.

#include <cstdint>
#include <span>
#include <string_view>

struct ImageData;
struct Layer;

// 0 on success. Without a bridge the layer just gets the placeholder. With one, the layer's
// player is built from the file (its pixels first pass the colour filter at the layer's
// saturation) and entered in the model table; every failure shows its message and fails.
int LoadModelLayer(Layer& layer, ImageData& image, std::span<const uint8_t> file, std::string_view name);

// When the layer has a player: its model-table entries go, the player is released, and the
// layer becomes a GPU texture image.
void ReleaseModel(Layer& layer);

// LAYER_DRAW's copies: a source showing a model hands its player (and its model-table entries
// and file name) to the destination, whose own player goes, and becomes a GPU texture image;
// with `scales` the model scales go along and the source's become 1.0.
void MoveModel(Layer& source, Layer& destination, bool scales);

// The colour filter the library calls: each pixel's colour bytes move toward their mean grey
// (strength below 128) or away from it (above 128), never past 0 or 255.
void ModelColourFilter(uint8_t* pixels, int32_t bytes);

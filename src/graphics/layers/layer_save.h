#pragma once
// A layer in a save entry (kind 1): the payload is int32 1600, int32 the pixel bytes
// (width x 4 x height), the 1600-byte layer state record and the pixels, row after row. The
// record is written and read field by field, little-endian, at the offsets docs/formats.md
// lists; it does not depend on how this engine lays out its Layer.

#include <cstdint>
#include <span>
#include <vector>

#include "script/save_entry_kinds.h"

struct Layer;

inline constexpr int32_t kLayerRecordSize = 1600;

// The payload of a layer (before compression).
std::vector<uint8_t> LayerPayload(const Layer& layer);
// Fills a fresh layer from a payload; false when it is damaged: a first word other than 1600, a
// size that does not match the pixel bytes or the payload, a width above 8192, a name without
// its end inside its field, or an opacity, level or colour outside its range.
bool ReadLayerPayload(std::span<const uint8_t> payload, Layer& layer);

// How a layer is made into a save entry and restored from one.
SaveEntryKind LayerSaveKind();

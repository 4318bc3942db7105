#pragma once
// The plain tier: the reference form of every slot, a byte or a pixel at a time. The slots
// that have only one routine are installed from here in every tier.

#include "graphics/primitive_table.h"

namespace plain {

#define KV_PRIMITIVE_PLAIN(name, kind, parameters, arguments) void name parameters;
KV_PRIMITIVE_SLOTS(KV_PRIMITIVE_PLAIN)
#undef KV_PRIMITIVE_PLAIN

// The per-byte forms the vector tier shares for the bytes it does not handle in blocks.
inline uint8_t LerpByte(int32_t d, int32_t s, int32_t a) { return static_cast<uint8_t>(d + (((s - d) * a) >> 8)); }
inline uint8_t MultiplyByte(int32_t d, int32_t s) { return static_cast<uint8_t>((d * (s + 1)) >> 8); }
inline uint8_t ScreenByte(int32_t d, int32_t s) {
    int32_t v = d + s - ((d * (s + 1)) >> 8);
    return static_cast<uint8_t>(v > 255 ? 255 : v);
}
// Slots 5 and 6 for one colour byte.
inline uint8_t AlphaOverByte(int32_t d, int32_t s, int32_t w) { return static_cast<uint8_t>(d + (((s - d) * w) >> 8)); }
inline uint8_t AlphaOverFadeByte(int32_t d, int32_t s, int32_t k) {
    return static_cast<uint8_t>(((d * (256 - k)) >> 8) + (((k + 1) * s) >> 8));
}
// Slots 11 and 12 for one colour byte.
inline uint8_t AddSatAlphaByte(int32_t d, int32_t s, int32_t w) {
    int32_t t = d + s > 255 ? 255 : d + s;
    return static_cast<uint8_t>(d + (((t - d) * w) >> 8));
}

// The plain tier's table, a constant so that the process starts with it installed.
inline constexpr PrimitiveTable kTable = {
#define KV_PRIMITIVE_PLAIN(name, kind, parameters, arguments) &name,
    KV_PRIMITIVE_SLOTS(KV_PRIMITIVE_PLAIN)
#undef KV_PRIMITIVE_PLAIN
};

}  // namespace plain

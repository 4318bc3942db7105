#pragma once
// The Unicode character a Shift-JIS character code stands for, as the glyph renderer needs it.

#include <cstdint>

// `code` is one byte (0..0xFF) or a lead byte and its trail byte as lead << 8 | trail. A code
// that is no CP932 character gives U+FFFD.
uint32_t CodepointOfSjis(uint16_t code);

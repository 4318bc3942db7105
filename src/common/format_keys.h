#pragma once
// The constants that the engine's file formats leave to us. The tools that write packs,
// compiled scripts and image sets use these same values; docs/formats.md publishes them so
// another tool can write data this engine reads.

#include <array>
#include <cstdint>

// Name-length table of pack archives: a permutation of the byte values. A record stores the
// code c and the name is table[255 - c] bytes long. 167 is odd, so i -> 167 * i + 73 (mod 256)
// visits every byte value once.
constexpr std::array<uint8_t, 256> MakePackNameLengthTable() {
    std::array<uint8_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) table[i] = static_cast<uint8_t>((167u * i + 73u) & 0xFFu);
    return table;
}
inline constexpr std::array<uint8_t, 256> kPackNameLengthTable = MakePackNameLengthTable();

// The code a writer stores for a name of `length` bytes (the inverse of the table lookup).
constexpr uint8_t PackNameLengthCode(uint8_t length) {
    for (unsigned c = 0; c < 256; ++c)
        if (kPackNameLengthTable[255 - c] == length) return static_cast<uint8_t>(c);
    return 0;
}

// The 32-bit value behind the script scrambling key; key byte 0 is its top byte.
inline constexpr uint32_t kScriptKeyValue = 0x4B763931u;
constexpr std::array<uint8_t, 4> ScriptKeyBytes() {
    return {static_cast<uint8_t>(kScriptKeyValue >> 24), static_cast<uint8_t>(kScriptKeyValue >> 16),
            static_cast<uint8_t>(kScriptKeyValue >> 8), static_cast<uint8_t>(kScriptKeyValue)};
}

// The sequence that scrambles the colour and alpha areas of image set frames, indexed by the
// byte's position within its area modulo 16.
inline constexpr std::array<uint8_t, 16> kImageSetScrambleSequence = {
    0x5A, 0xC3, 0x1E, 0x97, 0x64, 0x2B, 0xF0, 0x8D, 0x39, 0xB6, 0x47, 0xE2, 0x0F, 0x7C, 0xA5, 0xD8};

#pragma once
// What MOVIE and EMBEDDED_PLAYER_OPEN share: the file argument and the placement arguments
// with their assignment operators.

#include <cstdint>
#include <string>

// The file argument of `fileId`, when given, becomes the stored path (at most 260 bytes);
// `newFile` tells whether it differs from the one stored before. False after 104060 naming
// the path: the file does not exist or cannot be opened for reading.
bool TakeFileArgument(uint32_t fileId, std::string& storedPath, bool& newFile);

// The stored value with argument `id` applied by its operator (set, add, subtract, multiply,
// divide; a zero divisor keeps the value); unchanged when the argument is not given.
int32_t OperatedArgument(uint32_t id, int32_t stored);

struct PlacementIds {
    uint32_t mX, mY, mWidth, mHeight;
};
// A new file puts the rectangle at 0, 0 with the game screen's size; then every given
// argument applies to it.
void ApplyPlacement(const PlacementIds& ids, bool newFile, int32_t& x, int32_t& y, int32_t& width, int32_t& height);

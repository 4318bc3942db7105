#pragma once
// TEXT_SET (slot 27) and TEXT_GET (slot 28): the font slots' faces and text style, and the
// message's style through slot 0.

#include <cstdint>

int8_t TextSetCommand();
int8_t TextGetCommand();

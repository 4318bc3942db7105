#pragma once
// ARRAY (100): number-text conversion, substrings and removals, width and case conversion,
// resizing, inserting into and deleting from one-dimensional arrays, and resetting groups of
// global variables to their initial values.

#include <cstdint>
#include <string_view>

int8_t ArrayCommand();

// A text as ARRAY's conversion reads it: "0x" and 1 to 16 hexadecimal digits, or digits,
// periods and minus signs only (a period makes it a real). False when it is neither.
struct NumberText {
    bool mReal = false;
    int64_t mInt = 0;
    double mValue = 0.0;
};
bool ParseNumberText(std::string_view text, NumberText& out);

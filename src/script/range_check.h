#pragma once
// The bound checks named by an argument's range code (0 no check, 1..28).

#include <cstdint>
#include <string_view>

// 0 when `value` passes the check of `code`; otherwise the error number the violation
// reports (101000, 101010, 101020, 101030, 101210, 101220).
int32_t RangeViolation(uint8_t code, int64_t value);

// Checks and, on a violation, reports it fatally with the script location, naming the command
// and the argument: 0 passed, -1 reported.
int CheckArgumentRange(uint8_t code, int64_t value, std::string_view command, std::string_view argument);

// The screen size that codes 26 and 27 compare with: the main window's current game screen.
// Until the shell installs its source, the size of the compiled configuration is used.
using ScreenSizeSource = void (*)(int32_t& width, int32_t& height);
void SetScreenSizeSource(ScreenSizeSource source);

#pragma once
// Jumps and subroutine calls: GOTO (43), GOSUB (44), RETURN (77), LABEL_EXISTS (53).

#include <array>
#include <cstddef>
#include <cstdint>

struct LabelEntry;

int8_t GotoCommand();
int8_t GosubCommand();
int8_t ReturnCommand();
int8_t LabelExistsCommand();

// The counts of a call's or a return's values packed into the command's extra value (0
// integers, 1 reals, 2 texts), each at most the frame's 16 places.
std::array<uint8_t, 3> CallCounts(uint16_t extra);

// The label of that name; null after 108180 naming it.
const LabelEntry* FindLabelOrReport(const char* name, size_t length);

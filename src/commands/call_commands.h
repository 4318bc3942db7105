#pragma once
// Jumps and subroutine calls: GOTO (43), GOSUB (44), RETURN (77), LABEL_EXISTS (53).

#include <cstddef>
#include <cstdint>

struct LabelEntry;

int8_t GotoCommand();
int8_t GosubCommand();
int8_t ReturnCommand();
int8_t LabelExistsCommand();

// The label of that name; null after 108180 naming it.
const LabelEntry* FindLabelOrReport(const char* name, size_t length);

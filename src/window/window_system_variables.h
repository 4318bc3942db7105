#pragma once
// The system variables that read the window and input state: the dropped files (14, 15), the
// screen (114..116), the window requests (117..120), the menu command (132), the pointer of
// each window (133..142), the last key (145), the click flags (146) and the input counters.

void BindWindowSystemVariables();

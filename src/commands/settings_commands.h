#pragma once
// Engine settings and script information: INPUT_SET (50), SYSTEM_SET (91), SCRIPT_INFO (92),
// and the run-loop commands END_PROGRAM (14) and FRAME_RATE (29).

#include <cstdint>

int8_t EndProgramCommand();
int8_t FrameRateCommand();
int8_t InputSetCommand();
int8_t SystemSetCommand();
int8_t ScriptInfoCommand();


#pragma once
// The display's part of start-up: the scaling jobs of the worker pool, the drawing method of
// the user settings and the system variables of the GPU path. The GPU path itself is set up at
// the end of the start-up (SetUpGpuDrawing in gpu_setup.h).

void StartDisplay();

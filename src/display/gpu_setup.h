#pragma once
// The GPU path as the rest of the engine sees it: the drawing method of the user settings
// chooses it, the model library turns shader mode on, the start-up sets the device up (or falls
// back to CPU drawing, telling the player once), each main-window frame in shader mode draws the
// texture layers on the GPU, and scripts read its state (system variables 3 and 113).

#include <cstdint>

// The switches of the drawing method (user settings word 8): 0 and 1 ask for GPU drawing with
// filters 3 and 2, 2 draws on the CPU with smooth scaling (filter 1), 3 with the nearest pixel
// (filter 0); other values leave them as they are.
void ApplyDrawingMethod(int32_t method);

// Sets the device up when shader mode or GPU drawing asks for it; when it cannot be set up,
// says so once ("GPU描画が出来ませんでした。CPU描画に移行します。") and draws on the CPU with smooth
// scaling.
void SetUpGpuDrawing();

// The main window's GPU part of a frame: in shader mode with a redraw asked for, the whole
// screen layer is marked, pending state applied and the GPU frame drawn (after the device was
// made anew if it was lost); in GPU drawing a display-mode switch makes the device anew.
void RunGpuFrame();

// Releases the device and its textures at shutdown.
void ReleaseGpuDrawing();

// Binds system variables 3 (the DirectX version the engine stands for) and 113 (shader mode).
void BindGpuSystemVariables();

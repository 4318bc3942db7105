#pragma once
// The GPU drawing path as the rest of the engine sees it: the drawing method of the user
// settings chooses it, the start-up sets it up, and scripts read its state (system variables 3
// and 113). This engine has no GPU renderer yet, so the set-up fails the way a device that
// cannot be created fails: the player is told once and every frame is drawn on the CPU.

#include <cstdint>

// The flags, the scaling switch of the drawing method (user settings word 8): 0 and 1 ask for
// GPU drawing, 2 draws on the CPU with smooth scaling, 3 with the nearest pixel; other values
// leave them as they are.
void ApplyDrawingMethod(int32_t method);

// Sets up the GPU path when a drawing method or shader mode asks for it; when it cannot be
// set up, says so once ("GPU描画が出来ませんでした。CPU描画に移行します。") and turns it off.
void SetUpGpuDrawing();

// Binds system variables 3 (the DirectX version the engine stands for) and 113 (shader mode).
void BindGpuSystemVariables();

#pragma once
// The GPU device's whole life: set-up with its fall-backs, release, and re-creation after the
// device was lost or the display mode changed, with every layer's textures uploaded again.

// 0 ready; 1 not possible (the caller draws on the CPU); each failing step has shown its own
// message first. The first set-up of a run checks the device's capabilities.
int InitGpuDevice();
// Releases the layers' textures (of the whole layer tree), the constant textures, the targets,
// the programs and the context. Safe without a device.
void ReleaseGpuDevice();
// The device made again and every layer uploaded again. 0, or -1 when that failed: then the
// GPU path is off for the rest of the run (shader mode and GPU drawing cleared, filter 0), after
// the message "GPU描画が出来ませんでした。CPU描画に移行します。".
int RecreateGpuDevice();
// At the start of a GPU frame: a lost device, or a display-mode switch's request, makes the
// device anew. False when the GPU part of the frame must be left out.
bool ServiceGpuDevice();

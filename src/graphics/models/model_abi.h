#pragma once
// The interface between the engine and a character-model library (libksemote.so in the game
// folder): its entry points are exported as "ordinal_N", C calling convention. A player handle
// is the library's own; names are UTF-8 (motions and timelines) or as the script gave them
// (model variables); times are frames at 60 per second (milliseconds x 0.06).
//
// The GPU device is handed over as a GL context that is current whenever the engine calls
// the library: the library looks its GL entry points up through mGetProcAddress and draws into
// the frame buffer the engine has bound (a tile of the screen's size, cleared to transparent
// black), whose pixels hold B, G, R, A in the r, g, b, a channels.

#include <cstdint>

extern "C" {

struct KavoriGpuDevice {
    uint32_t mSize;  // sizeof(KavoriGpuDevice)
    uint32_t mApi;   // 0 OpenGL 3.3 core, 1 OpenGL ES 3.0
    void* (*mGetProcAddress)(const char* name);
};

// The record ordinal 2 receives: the device first, the rest 0.
struct KavoriModelDriverSetup {
    const KavoriGpuDevice* mDevice;
    void* mReserved[2];
};

// Called by the library on the model's pixel runs (4 bytes a pixel, colour in the first three)
// before a player is built.
typedef void (*KavoriModelFilter)(uint8_t* pixels, int32_t bytes);

}

namespace model_abi {

using CreateDriver = void* (*)(const KavoriModelDriverSetup* setup);                     // 2
using SetFilter = void (*)(const uint8_t* file, uint32_t length, KavoriModelFilter filter);  // 3
using ReleaseDriver = void (*)(void* driver);                                            // 102
using LoadPlayer = void (*)(void* driver, const uint8_t* file, uint32_t length, void** player);  // 119
using SuspendPlayer = void (*)(void* player);             // 121: keep the state, free GPU objects
using PlayerCall = void (*)(void* player);                // 202 release, 205 start, 236, 253
using PlayerFlag = void (*)(void* player, uint8_t flag);  // 208, 212
using PlayerValue = void (*)(void* player, float value);  // 214, 216, 218 scales; 222 advance
using DrawPlayer = void (*)(void* player, int32_t width, int32_t height, float r, float s, float t);  // 220
using PlayerAsk = uint8_t (*)(void* player);                      // 224 changed, 252
using RestorePlayer = void (*)(void* driver, void* player);        // 226: GPU objects again
using VariableCount = int32_t (*)(void* player);                   // 228
using VariableName = const char* (*)(void* player, int32_t index);  // 229
using SetVariable = void (*)(void* player, const char* name, float value, float frames, int32_t zero);  // 233
using GetVariable = float (*)(void* player, const char* name);     // 234
using SetTransform = void (*)(void* player, float a, float b, float c, float d, float e);  // 235
using AskName = uint8_t (*)(void* player, const char* name);      // 244 timeline, 246 motion
using PlayMotion = void (*)(void* player, const char* name, int32_t kind);  // 245: 1 motion, 3 timeline
using StopMotion = void (*)(void* player, const char* name);      // 247
using BlendTimeline = void (*)(void* player, const char* name, float weight, float frames, int32_t zero, uint8_t flag);  // 248
using StopTimeline = void (*)(void* player, const char* name, float frames, int32_t zero);  // 251

}  // namespace model_abi

#pragma once
// The process-wide state of the character-model bridge: the library and its entry points, the
// driver, the bridge-present flag, the filter strength of the load in progress, and the model
// table (the layers whose models are live, with each one's time to advance). Defined together
// in state.cpp; ResetModelState() forgets them (the library stays loaded until released).

#include <array>
#include <cstdint>
#include <memory>

#include "graphics/models/model_abi.h"
#include "platform/os/dynamic_library.h"

struct Layer;

struct ModelEntries {
    model_abi::CreateDriver mCreateDriver = nullptr;      // 2
    model_abi::SetFilter mSetFilter = nullptr;            // 3
    model_abi::ReleaseDriver mReleaseDriver = nullptr;    // 102
    model_abi::LoadPlayer mLoadPlayer = nullptr;          // 119
    model_abi::SuspendPlayer mSuspendPlayer = nullptr;    // 121
    model_abi::PlayerCall mReleasePlayer = nullptr;       // 202
    model_abi::PlayerCall mStartPlayer = nullptr;         // 205
    model_abi::PlayerFlag mSetModelFlag = nullptr;        // 208
    model_abi::PlayerFlag mSetSwitch = nullptr;           // 212
    model_abi::PlayerValue mSetScale1 = nullptr;          // 214
    model_abi::PlayerValue mSetScale3 = nullptr;          // 216
    model_abi::PlayerValue mSetScale2 = nullptr;          // 218
    model_abi::DrawPlayer mDraw = nullptr;                // 220
    model_abi::PlayerValue mAdvance = nullptr;            // 222
    model_abi::PlayerAsk mChanged = nullptr;              // 224
    model_abi::RestorePlayer mRestore = nullptr;          // 226
    model_abi::VariableCount mVariableCount = nullptr;    // 228
    model_abi::VariableName mVariableName = nullptr;      // 229
    model_abi::SetVariable mSetVariable = nullptr;        // 233
    model_abi::GetVariable mGetVariable = nullptr;        // 234
    model_abi::SetTransform mSetTransform = nullptr;      // 235
    model_abi::PlayerCall mClearTransform = nullptr;      // 236
    model_abi::AskName mTimelinePlaying = nullptr;        // 244
    model_abi::PlayMotion mPlayMotion = nullptr;          // 245
    model_abi::AskName mMotionPlaying = nullptr;          // 246
    model_abi::StopMotion mStopMotion = nullptr;          // 247
    model_abi::BlendTimeline mBlendTimeline = nullptr;    // 248
    model_abi::StopTimeline mStopTimeline = nullptr;      // 251
    model_abi::PlayerAsk mAsk252 = nullptr;               // 252
    model_abi::PlayerCall mCall253 = nullptr;             // 253
};

extern std::unique_ptr<os::DynamicLibrary> g_ModelLibrary;
extern ModelEntries g_ModelEntries;
extern void* g_ModelDriver;         // null until the GPU device gave one
extern bool g_ModelBridgePresent;   // every entry point the engine calls is bound
extern int32_t g_ModelFilterStrength;
extern KavoriGpuDevice g_ModelDevice;

inline constexpr size_t kModelTableSize = 128;
extern std::array<Layer*, kModelTableSize> g_ModelTable;
extern std::array<float, kModelTableSize> g_ModelDelta;  // milliseconds to advance

void ResetModelState();

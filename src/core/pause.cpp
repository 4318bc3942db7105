/*
 * Forwards each wait round to the installed function and answers Resumed while there is none.
 */
#include "core/pause.h"

bool g_EnginePaused = false;
bool g_KeepRunningWhileInactive = true;

namespace {
PausedWaitRoundFn g_Round = nullptr;
}

PausedWait PausedWaitRound() { return g_Round != nullptr ? g_Round() : PausedWait::Resumed; }

void SetPausedWaitRound(PausedWaitRoundFn round) { g_Round = round; }

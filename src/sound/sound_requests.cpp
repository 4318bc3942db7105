/*
 * Carries out one queued request through a handler table indexed by its kind. Handlers update the
 * sound object and leave the heavier work to the stream, level, pause and playback code. Their
 * result steers the queue: the setters return 1 even when an idle sound makes them do nothing, so
 * the request is removed, while 0 has it run again.
 */
#include "sound/sound_requests.h"

#include <algorithm>
#include <limits>

#include "sound/sound_levels.h"
#include "sound/sound_pause.h"
#include "sound/sound_playback.h"
#include "sound/sound_stream.h"

namespace {

// Clamps instead of truncating: 3000000000 becomes 2147483647, not a negative number.
int32_t Arg(const SoundRequest& r) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(r.mArgument, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool Idle(const SoundObject& o) { return o.mState == kSoundIdle; }

// A sound in use is only stopped on the first run; the request stays at the head, and the next run
// finds the sound idle and loads it. If loading fails, the state remains idle.
int Load(SoundRequest& r, SoundObject& o, uint32_t) {
    if (!Idle(o)) {
        StopSound(o);
        return 0;
    }
    o.mFileName.assign(r.mText.data());
    o.mPan = o.mFrequency = 256;
    o.mFadeStartVolume = 0;
    o.mFadeTarget = o.mPreviousTarget = 256;
    o.mFadeDuration = o.mFadeStep = 0;
    o.mStartPosition = o.mLoopStart = 0;
    o.mPassesDone = 0;
    o.mPlayedBytes = 0;
    o.mSuspended = false;
    o.mStream.mSilenceGap = 0;
    o.mStream.mHalfToFill = 1;
    if (int result = LoadSoundData(o); result < 0) return result;
    o.mState = kSoundLoaded;
    return 1;
}

int Play(SoundRequest& r, SoundObject& o, uint32_t now) { return PlaySound(o, Arg(r), now); }

int Pause(SoundRequest& r, SoundObject& o, uint32_t now) {
    // Set before the walk, because MayResume reads this flag on the sound and its ancestors.
    o.mPaused = r.mArgument != 0 ? 1 : 0;
    return o.mPaused ? PauseTree(o, now) : ResumeTree(o);
}

int FadeOut(SoundRequest& r, SoundObject& o, uint32_t now) {
    FadeOutSound(o, Arg(r), now);
    return 1;
}

int Volume(SoundRequest& r, SoundObject& o, uint32_t) {
    // Takes effect on idle sounds too: a later play fades to mFadeTarget. Load sets the targets
    // back to 256.
    o.mVolume = o.mFadeTarget = o.mPreviousTarget = Arg(r);
    ApplyVolume(o.mNode, o.mVolume);
    return 1;
}

// For a playing sound this only stores the values; the next play request starts the fade, and its
// step covers the distance to the new target.
int VolumeTarget(SoundRequest& r, SoundObject& o, uint32_t) {
    o.mPreviousTarget = o.mFadeTarget;
    o.mFadeTarget = Arg(r);
    return 1;
}

int LoopCount(SoundRequest& r, SoundObject& o, uint32_t) {
    if (!Idle(o)) o.mPassesLeft = Arg(r);
    return 1;
}

int EndPosition(SoundRequest& r, SoundObject& o, uint32_t) {
    // With a length of 5000, an end of 9000 becomes 5000, whereas a start or loop start of 9000
    // becomes 0. A negative start is kept and plays as leading silence.
    if (!Idle(o)) o.mEndPosition = Arg(r) < o.mLength ? Arg(r) : static_cast<int32_t>(o.mLength);
    return 1;
}

int StartPosition(SoundRequest& r, SoundObject& o, uint32_t) {
    if (!Idle(o)) o.mStartPosition = Arg(r) < o.mLength ? Arg(r) : 0;
    return 1;
}

int LoopStart(SoundRequest& r, SoundObject& o, uint32_t) {
    if (!Idle(o)) o.mLoopStart = Arg(r) < o.mLength ? Arg(r) : 0;
    return 1;
}

int Pan(SoundRequest& r, SoundObject& o, uint32_t) {
    if (Idle(o)) return 1;
    o.mPan = Arg(r);
    ApplyPan(o);
    return 1;
}

int Frequency(SoundRequest& r, SoundObject& o, uint32_t) {
    if (Idle(o)) return 1;
    o.mFrequency = Arg(r);
    ApplyFrequency(o);
    return 1;
}

// Does nothing itself: since requests run in order, its completion shows that those queued before
// it have been handled.
int Sync(SoundRequest&, SoundObject&, uint32_t) { return 1; }

int Unload(SoundRequest&, SoundObject& o, uint32_t) {
    if (Idle(o)) return 1;
    // With the name empty, a later play request finds nothing to load and counts as done.
    o.mFileName.clear();
    SilenceBuffer(o);
    StopSound(o);
    return 1;
}

using RequestHandler = int (*)(SoundRequest&, SoundObject&, uint32_t);
// Indexed by the request kind; 0 is no request.
constexpr RequestHandler kHandlers[] = {
    nullptr,        // no request
    Load,           // kRequestLoad
    Play,           // kRequestPlay
    Pause,          // kRequestPause
    FadeOut,        // kRequestFadeOut
    Volume,         // kRequestVolume
    VolumeTarget,   // kRequestVolumeTarget
    LoopCount,      // kRequestLoopCount
    EndPosition,    // kRequestEndPosition
    StartPosition,  // kRequestStartPosition
    LoopStart,      // kRequestLoopStart
    Pan,            // kRequestPan
    Frequency,      // kRequestFrequency
    Sync,           // kRequestSync
    Unload,         // kRequestUnload
};
}  // namespace

int RunSoundRequest(SoundRequest& request, SoundObject& object, uint32_t now) {
    if (request.mKind == 0 || request.mKind >= std::size(kHandlers)) return 1;
    return kHandlers[request.mKind](request, object, now);
}

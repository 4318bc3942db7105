/*
 * Moves sounds between idle, loaded, fading in, playing and fading out, and computes their volume,
 * 0 to 256, on the way. A play request loads data if needed, fills and starts the buffer, and
 * leaves a fade that UpdateFades advances with every call. A fade that reaches its target turns
 * into playing or, on the way out, stops the sound.
 */
#include "sound/sound_playback.h"

#include "sound/sound_levels.h"
#include "sound/sound_stream.h"
#include "sound/state.h"

namespace {

// The step that moves `from` to `to` over `ms`; a fade of 0 ms gets there at once, because
// StartFade then starts it at the target.
int32_t StepOver(int32_t from, int32_t to, int32_t ms) {
    // From 0 to 256 over 1000 ms the step is 262144 / 1000 = 262. The division truncates, so 1000
    // ms give volume 255 and the target is reached one millisecond later.
    int64_t distance = static_cast<int64_t>(to - from) << 10;
    return static_cast<int32_t>(ms > 0 ? distance / ms : distance);
}

void StartFade(SoundObject& o, int32_t startVolume, int32_t step, int32_t ms, uint32_t now) {
    o.mFadeStartVolume = ms > 0 ? startVolume : o.mFadeTarget;
    o.mFadeStep = step;
    o.mFadeDuration = ms;
    o.mFadeStartTime = o.mFadeLastUpdate = now;
}

void ResetVolumes(SoundObject& o) {
    o.mVolume = 256;
    o.mFadeStartVolume = 0;
    o.mFadeTarget = o.mPreviousTarget = 256;
}

// Needs loaded data and an existing buffer. The caller passes its own error number in `failure`
// for a device that refuses to play.
int StartBuffer(SoundObject& o, int32_t fadeMs, uint32_t now, int failure) {
    SoundStream& s = o.mStream;
    // Cleared first, because SeekSound adds to the gap for a negative start position.
    s.mSilenceGap = 0;
    o.mPlayedBytes = SeekSound(o, o.mStartPosition);
    o.mPassesDone = 0;
    s.mPassRecorded = false;
    // The first half is filled now; the value 1 makes RefillBuffers fill the second half while the
    // write cursor is still in the first.
    s.mHalfToFill = 1;
    s.mFillOffset = 0;
    s.mCarrySize = 0;
    if (int result = FillHalf(o); result < 0) return result;
    SilenceBuffer(o);
    ApplyPan(o);
    if (!audio::PlayLooping(s.mBuffer)) return failure;
    s.mLastPlayCursor = 0;
    o.mVolume = 0;
    StartFade(o, 0, StepOver(0, o.mFadeTarget, fadeMs), fadeMs, now);
    o.mState = kSoundFadingIn;
    return 1;
}

}  // namespace

// The file name stays, so PlaySound can load the idle sound again.
void StopSound(SoundObject& o) {
    ReleaseSoundData(o);
    o.mState = kSoundIdle;
    o.mSuspended = false;
    o.mPassesDone = 0;
    o.mPlayedBytes = 0;
}

int PlaySound(SoundObject& o, int32_t fadeMs, uint32_t now) {
    switch (o.mState) {
        case kSoundIdle: {
            if (o.mFileName.empty()) return 1;
            o.mStream.mHalfToFill = 1;
            o.mStartPosition = 0;
            o.mPlayedBytes = 0;
            if (int result = LoadSoundData(o); result < 0) return result;
            return StartBuffer(o, fadeMs, now, -110);
        }
        case kSoundLoaded:
            if (o.mStartPosition >= o.mEndPosition) o.mStartPosition = 0;
            return StartBuffer(o, fadeMs, now, -120);
        case kSoundFadingIn:
        case kSoundPlaying: {
            int32_t from = o.mState == kSoundFadingIn ? o.mPreviousTarget : o.mVolume;
            StartFade(o, o.mVolume, StepOver(from, o.mFadeTarget, fadeMs), fadeMs, now);
            o.mState = kSoundFadingIn;
            return 1;
        }
        default:
            // A sound fading out stops now and starts from the beginning in the next cycle,
            // at the volume it had before the fade-out.
            StopSound(o);
            ResetVolumes(o);
            return 0;
    }
}

void FadeOutSound(SoundObject& o, int32_t fadeMs, uint32_t now) {
    if (o.mState < kSoundFadingIn) return;
    int32_t from = o.mState == kSoundFadingIn ? o.mPreviousTarget : o.mVolume;
    // Set before StartFade, which copies the target as the start volume when the fade takes 0 ms.
    o.mFadeTarget = 0;
    StartFade(o, o.mVolume, StepOver(from, 0, fadeMs), fadeMs, now);
    o.mState = kSoundFadingOut;
}

void UpdateFades(ObjectNode* root, uint32_t now) {
    ForEachSoundBelow(root, [&](SoundObject& o) {
        if (o.mState != kSoundFadingIn && o.mState != kSoundFadingOut) return;
        if (o.mSuspended || g_SoundFocusPaused) {
            // Moves the start along with the clock, so the elapsed time stands still: 40 ms spent
            // paused shift the start by 40 ms.
            o.mFadeStartTime += now - o.mFadeLastUpdate;
            o.mFadeLastUpdate = now;
            return;
        }
        o.mFadeLastUpdate = now;
        // The signed difference stays right when the clock wraps between the two times.
        int64_t t = static_cast<int32_t>(now - o.mFadeStartTime);
        int64_t volume = t * o.mFadeStep / 1024 + o.mFadeStartVolume;
        // The sign of the step decides the direction of the comparison; a step of 0 has nowhere to
        // go and counts as reached.
        bool reached = o.mFadeStep > 0 ? volume >= o.mFadeTarget : o.mFadeStep < 0 ? volume <= o.mFadeTarget : true;
        if (reached) {
            volume = o.mFadeTarget;
            o.mFadeEndTime = now;
        }
        o.mVolume = static_cast<int32_t>(volume < 0 ? 0 : volume > 256 ? 256 : volume);
        ApplyVolume(o.mNode, o.mVolume);
        if (!reached) return;
        if (o.mState == kSoundFadingIn) {
            o.mState = kSoundPlaying;
            return;
        }
        // StopSound leaves the volume fields alone, and the next play fades to mFadeTarget, which
        // is 0 after a fade-out.
        ResetVolumes(o);
        StopSound(o);
    });
}

void StopAllSound(ObjectNode* root) {
    ForEachSoundBelow(root, [](SoundObject& o) {
        if (o.mState == kSoundIdle) return;
        SilenceBuffer(o);
        StopSound(o);
    });
}

/*
 * Suspends sounds by measuring how far they played and giving up their buffers, and resumes them
 * by building a new buffer at that place. Tree pauses and the focus pause share the same two
 * per-sound steps, and mSuspended keeps either step from running twice. A resume also checks the
 * focus flag and the flags of all sound ancestors, so ending one hold does not break another.
 */
#include "sound/sound_pause.h"

#include <algorithm>
#include <limits>

#include "core/pause.h"
#include "sound/sound_levels.h"
#include "sound/sound_stream.h"
#include "sound/sound_tracking.h"
#include "sound/state.h"

namespace {

int PauseOne(SoundObject& o, uint32_t now) {
    if (o.mState < kSoundFadingIn || o.mSuspended) return 0;
    if (o.mStream.mBuffer == audio::kNoBuffer) return -410;
    // Must come before the release, since the played position is read from the buffer.
    if (!CountPlayedBytes(o)) return -420;
    ReleaseSoundBuffer(o);
    o.mPauseTime = now;
    o.mSuspended = true;
    return 0;
}

// A sound resumes only when neither it nor a sound ancestor is disabled or paused.
bool MayResume(const SoundObject& o) {
    if (g_SoundFocusPaused) return false;
    for (const ObjectNode* node = o.mNode; node != nullptr; node = node->mParent) {
        const SoundObject* s = SoundOf(node);
        // The walk ends at the first node without a sound record.
        if (s == nullptr) break;
        if (!s->mEnabled || s->mPaused) return false;
    }
    return true;
}

int ResumeOne(SoundObject& o) {
    if (!o.mSuspended || !MayResume(o)) return 0;
    SoundStream& s = o.mStream;
    // Bytes heard become milliseconds: 88200 bytes at 176400 per second give 500.
    int64_t ms = s.mBytesPerSecond > 0 ? o.mPlayedBytes * 1000 / s.mBytesPerSecond : 0;
    o.mStartPosition = static_cast<int32_t>(
        std::clamp<int64_t>(ms, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    if (int result = CreateStreamBuffer(o); result < 0) return result;
    if (s.mBuffer == audio::kNoBuffer) return -430;
    // The filling ran ahead of what was heard: it starts again inside the pass being heard,
    // with the passes that pass leaves.
    s.mSilenceGap = 0;
    s.mPassRecorded = false;
    // Three loops with one pass done leave two; the floor of 1 keeps the pass being heard. Endless
    // sounds (0) are left alone.
    if (o.mLoopCount > 0) o.mPassesLeft = std::max(o.mLoopCount - o.mPassesDone, 1);
    SeekSound(o, o.mStartPosition);
    // The first half is filled and the levels are set before playback starts.
    if (int result = FillHalf(o); result < 0) return result;
    ApplyVolume(o.mNode, o.mVolume);
    ApplyPan(o);
    ApplyFrequency(o);
    if (!audio::PlayLooping(s.mBuffer)) return -440;
    s.mLastPlayCursor = 0;
    // Cleared only after success, so a failed resume leaves the sound suspended.
    o.mSuspended = false;
    o.mPauseTime = 0;
    return 0;
}

template <typename Apply>
int ApplyToTree(SoundObject& o, Apply&& apply) {
    int result = apply(o);
    ForEachSoundBelow(o.mNode, [&](SoundObject& child) {
        // After the first error the remaining sounds are visited but left untouched.
        if (result >= 0) result = apply(child);
    });
    return result;
}

}  // namespace

int PauseTree(SoundObject& object, uint32_t now) {
    int result = ApplyToTree(object, [&](SoundObject& o) { return PauseOne(o, now); });
    return result < 0 ? result : 1;
}

int ResumeTree(SoundObject& object) {
    int result = ApplyToTree(object, ResumeOne);
    return result < 0 ? result : 1;
}

int UpdateFocusPause(ObjectNode* root, uint32_t now) {
    bool windowActive = g_SoundWindowActive == nullptr || g_SoundWindowActive();
    bool hold = g_EnginePaused || (!g_KeepRunningWhileInactive && !windowActive);
    int result = 0;
    if (hold && !g_SoundFocusPaused) {
        ForEachSoundBelow(root, [&](SoundObject& o) {
            if (result >= 0) result = PauseOne(o, now);
        });
        g_SoundFocusPaused = true;
    } else if (!hold && g_SoundFocusPaused) {
        // Cleared before the loop, because MayResume refuses every sound while it is set.
        g_SoundFocusPaused = false;
        ForEachSoundBelow(root, [&](SoundObject& o) {
            if (result >= 0) result = ResumeOne(o);
        });
    }
    return result;
}

/*
 * Turns play cursor readings into each active sound's position within its pass, then stops the
 * sound after its last pass or moves it back to the loop start.
 */
#include "sound/sound_tracking.h"

#include "sound/sound_playback.h"
#include "sound/sound_stream.h"

bool CountPlayedBytes(SoundObject& o) {
    SoundStream& s = o.mStream;
    uint32_t play = 0;
    if (!audio::GetCursors(s.mBuffer, &play, nullptr)) return false;
    // With a buffer of 1000 bytes, a last cursor of 900 and a new one of 100, the progress is 200.
    // A whole lap between two readings would go uncounted.
    uint32_t progress = play >= s.mLastPlayCursor ? play - s.mLastPlayCursor : play + s.mBufferSize - s.mLastPlayCursor;
    s.mLastPlayCursor = play;
    o.mPlayedBytes += progress;
    return true;
}

int FollowPlayPositions(ObjectNode* root) {
    int result = 0;
    ForEachSoundBelow(root, [&](SoundObject& o) {
        if (result != 0 || o.mState < kSoundFadingIn || o.mSuspended) return;
        SoundStream& s = o.mStream;
        if (s.mBuffer == audio::kNoBuffer) {
            result = -310;
            return;
        }
        if (!CountPlayedBytes(o)) {
            result = -320;
            return;
        }
        // A recorded pass keeps its own end and loop start, whatever the object's fields hold now;
        // both are in milliseconds.
        int32_t passEnd = s.mPassRecorded ? s.mPassEnd : o.mEndPosition;
        if (o.mPlayedBytes * 1000 / s.mBytesPerSecond < passEnd) return;
        if (++o.mPassesDone == o.mLoopCount) {
            StopSound(o);
            return;
        }
        int32_t loopStart = s.mPassRecorded ? s.mPassLoopStart : (o.mLoopStart >= o.mEndPosition ? 0 : o.mLoopStart);
        // What was played past the end of the pass already belongs to the next one.
        o.mPlayedBytes = BytesAt(o, loopStart) + (o.mPlayedBytes - BytesAt(o, passEnd));
        s.mPassRecorded = false;
    });
    return result;
}

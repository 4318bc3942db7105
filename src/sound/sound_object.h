#pragma once
// The payload of a node of the sound tree. Groups (folders) carry one too: their volume, enabled
// and paused members apply to every sound beneath them. Times are milliseconds; volumes 0..256,
// pan and frequency 0..512 with 256 the centre or the sound's own rate.
//
// Every member is guarded by g_EngineLock: the sound thread holds it for each cycle, and the
// script thread takes it to queue requests and to write the kind and enabled members.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "script/object_tree.h"
#include "sound/decoders/ogg_stream.h"

enum SoundState : uint8_t {
    kSoundIdle = 0,
    kSoundLoaded = 1,
    kSoundFadingIn = 2,  // playing while a fade runs
    kSoundPlaying = 3,
    kSoundFadingOut = 4,  // fading to silence, then stopping
};

enum SoundKind : uint8_t {
    kSoundKindNone = 0,
    kSoundKindOgg = 1,
    kSoundKindWave = 2,
};

// How the samples reach the buffer (the decoder flag scripts can read).
enum SoundDecoder : uint8_t {
    kDecoderPcmWave = 0,
    kDecoderOgg = 1,
    kDecoderConvertedWave = 2,
};

// The node key of the built-in half second of silence, which reads no file.
inline constexpr int64_t kSilenceKey = 999999999;

struct SoundStream {
    std::vector<uint8_t> mFileData;  // the file as read; for converted WAVE the PCM result
    bool mHasFileData = false;
    // WAVE: where the PCM samples lie inside mFileData.
    size_t mPcmOffset = 0;
    size_t mPcmSize = 0;
    uint8_t mDecoder = kDecoderPcmWave;
    bool mOpened = false;  // format and length known
    audio::PcmFormat mFormat;
    int64_t mBytesPerSecond = 0;
    uint32_t mBufferSize = 0;
    audio::BufferId mBuffer = audio::kNoBuffer;
    std::vector<uint8_t> mStaging;
    std::vector<uint8_t> mCarry;
    uint32_t mCarrySize = 0;
    uint8_t mHalfToFill = 1;
    uint32_t mFillOffset = 0;
    uint32_t mLastPlayCursor = 0;
    // Byte position in the sound of the next byte to produce; negative during leading silence.
    int64_t mDecodePosition = 0;
    // Ogg Vorbis: the decoder's sample frame; WAVE: the byte offset into the PCM samples.
    int64_t mDecoderPosition = 0;
    // Ogg Vorbis: the decoder over mFileData, opened by the first fill and closed with the file
    // data. A fill positions it only when it does not stand at mDecoderPosition already.
    OggDecoder mOgg;
    int64_t mSilenceGap = 0;
    // Recorded when the filling wraps to the loop start, for the position tracking.
    bool mPassRecorded = false;
    int32_t mPassEnd = 0;
    int32_t mPassLoopStart = 0;
};

struct SoundObject {
    ObjectNode* mNode = nullptr;
    std::string mFileName;
    uint8_t mKind = kSoundKindNone;
    uint8_t mEnabled = 1;
    uint8_t mState = kSoundIdle;
    uint8_t mPaused = 0;
    // Paused (by request or focus): the buffer is released until the sound resumes.
    bool mSuspended = false;
    int32_t mLoopCount = 0;  // 0: endless
    int32_t mPassesDone = 0;
    int32_t mPassesLeft = 0;  // the filling's copy of the loop count
    int64_t mPlayedBytes = 0;
    int64_t mLength = 0;
    int32_t mStartPosition = 0;
    int32_t mLoopStart = 0;
    int32_t mEndPosition = 0;
    uint32_t mPauseTime = 0;
    int32_t mPan = 256;
    int32_t mFrequency = 256;
    int32_t mVolume = 256;
    int32_t mFadeStartVolume = 0;
    int32_t mFadeTarget = 256;
    int32_t mPreviousTarget = 256;
    int32_t mFadeDuration = 0;
    int32_t mFadeStep = 0;  // 1/1024 volume units per ms
    uint32_t mFadeStartTime = 0;
    uint32_t mFadeEndTime = 0;
    uint32_t mFadeLastUpdate = 0;
    SoundStream mStream;
};

// The record of a sound node (null for a node of another tree or without a payload).
SoundObject* SoundOf(const ObjectNode* node);

// The payload handlers of the sound tree, installed by ProbeSoundLibrary: a new record with the
// defaults (fatal report 100010 when there is no memory), and its release, which takes
// g_EngineLock to forget the record's queued requests (so its caller must not hold it).
void* CreateSoundObject(ObjectNode* node);
void DestroySoundObject(void* payload);

// Releases the buffer and the staging and carry-over memory (a pause keeps the file data).
void ReleaseSoundBuffer(SoundObject& object);
// Releases the buffer and the file data.
void ReleaseSoundData(SoundObject& object);

// Calls `visit` with the record of every node below `node` (not `node` itself) that has one,
// parents before children.
template <typename Visit>
void ForEachSoundBelow(const ObjectNode* node, Visit&& visit) {
    for (ObjectNode* child = node->mFirstChild; child != nullptr; child = child->mNext) {
        if (SoundObject* object = SoundOf(child)) visit(*object);
        ForEachSoundBelow(child, visit);
    }
}

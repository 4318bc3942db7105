/*
 * Creates and destroys the records that sound nodes carry, and releases what a record holds in two
 * depths: the buffer alone, or the buffer with the decoder and file data.
 */
#include "sound/sound_object.h"

#include <mutex>
#include <new>

#include "core/error_report.h"
#include "core/state.h"
#include "sound/state.h"

SoundObject* SoundOf(const ObjectNode* node) {
    if (node == nullptr || node->mPayloadKind != PayloadKind::Sound) return nullptr;
    return static_cast<SoundObject*>(node->mPayload);
}

void* CreateSoundObject(ObjectNode* node) {
    auto* object = new (std::nothrow) SoundObject;
    if (object == nullptr) {
        ReportError(100010, true);
        return nullptr;
    }
    object->mNode = node;
    return object;
}

void DestroySoundObject(void* payload) {
    auto* object = static_cast<SoundObject*>(payload);
    if (object == nullptr) return;
    {
        std::lock_guard lock(g_EngineLock);
        for (SoundRequest& request : g_SoundQueue) {
            // The entry keeps its place in the ring: the queue runner drops it unrun, and a script
            // waiting on it sees the null object and returns.
            if (request.mObject == object) request.mObject = nullptr, request.mNode = nullptr;
        }
        ReleaseSoundData(*object);
    }
    // Wakes such waiters; no queue entry names the object any more, so it can be deleted.
    SoundSignal().notify_all();
    delete object;
}

void ReleaseSoundBuffer(SoundObject& object) {
    SoundStream& s = object.mStream;
    if (s.mBuffer != audio::kNoBuffer) audio::ReleaseBuffer(s.mBuffer);
    s.mBuffer = audio::kNoBuffer;
    s.mStaging = {};
    s.mCarry = {};
    s.mCarrySize = 0;
}

void ReleaseSoundData(SoundObject& object) {
    ReleaseSoundBuffer(object);
    SoundStream& s = object.mStream;
    // The decoder reads from mFileData, so it closes before that memory goes.
    s.mOgg.Close();
    s.mFileData = {};
    s.mHasFileData = false;
    s.mOpened = false;
    s.mPcmOffset = s.mPcmSize = 0;
}

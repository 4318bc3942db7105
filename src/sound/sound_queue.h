#pragma once
// The request queue between the script thread and the sound thread: a ring of kSoundQueueSize
// entries changed only under g_EngineLock. The sound commands only queue requests (and wait for
// the few whose result they need); the sound thread runs them in order.

#include <cstdint>
#include <string_view>

struct ObjectNode;

enum SoundRequestKind : uint8_t {
    kRequestLoad = 1,
    kRequestPlay = 2,
    kRequestPause = 3,
    kRequestFadeOut = 4,
    kRequestVolume = 5,
    kRequestVolumeTarget = 6,
    kRequestLoopCount = 7,
    kRequestEndPosition = 8,
    kRequestStartPosition = 9,
    kRequestLoopStart = 10,
    kRequestPan = 11,
    kRequestFrequency = 12,
    kRequestSync = 13,
    kRequestUnload = 14,
};

// Names one queued request for WaitSoundCommand; mIndex -1 when nothing was queued.
struct SoundTicket {
    int32_t mIndex = -1;
    uint32_t mSerial = 0;
};

// Queues a request for the sound node `node` (the caller must not hold g_EngineLock). The
// queue keeps at most kSoundQueueSize - 1 requests: one that finds it full is dropped after
// error 110200 (not fatal), so the requests already waiting stay intact.
SoundTicket QueueSoundCommand(ObjectNode* node, uint8_t kind, int64_t argument, std::string_view text = {});

// Waits until the request is done, its node is gone, or the sound thread is not running.
void WaitSoundCommand(SoundTicket ticket);

// Runs queued requests from the head at the time `now` (step 4 of a service cycle). With
// `limited`, requests queued after `stampLimit` on the engine clock wait. 0, or the error of a
// request. The caller holds g_EngineLock.
int RunQueuedCommands(uint32_t now, bool limited, uint32_t stampLimit);

// True when a request at the head may run under the limit of RunQueuedCommands.
bool SoundRequestDue(bool limited, uint32_t stampLimit);

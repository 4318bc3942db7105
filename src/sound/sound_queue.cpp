/*
 * Passes requests from the script thread to the sound thread through a ring: queueing writes at
 * the tail, running takes from the head, and a ticket lets the script wait for one entry. Both
 * sides signal after changing the ring, so that sleepers check their conditions again.
 */
#include "sound/sound_queue.h"

#include <algorithm>
#include <mutex>

#include "core/error_report.h"
#include "core/state.h"
#include "platform/os/clock.h"
#include "sound/sound_object.h"
#include "sound/sound_requests.h"
#include "sound/state.h"

SoundTicket QueueSoundCommand(ObjectNode* node, uint8_t kind, int64_t argument, std::string_view text) {
    SoundTicket ticket;
    {
        std::lock_guard lock(g_EngineLock);
        // One slot stays free, so head equal to tail can only mean empty.
        int32_t next = (g_SoundQueueTail + 1) % kSoundQueueSize;
        if (next != g_SoundQueueHead) {
            SoundRequest& r = g_SoundQueue[static_cast<size_t>(g_SoundQueueTail)];
            r = SoundRequest{};
            r.mNode = node;
            r.mObject = SoundOf(node);
            r.mKind = kind;
            r.mArgument = argument;
            // Longer text is cut to leave the last element as the reset set it.
            size_t n = std::min(text.size(), kSoundRequestTextSize - 1);
            std::copy_n(text.begin(), n, r.mText.begin());
            // Slots are reused, so the serial tells a waiter whether its entry is still there.
            r.mSerial = ++g_SoundQueueSerial;
            r.mStamp = os::ClockMs();
            ticket = SoundTicket{g_SoundQueueTail, r.mSerial};
            g_SoundQueueTail = next;
        }
    }
    // Reported after the lock is released, so the sound thread is not held up.
    if (ticket.mIndex < 0) {
        ReportError(110200, false);
        return ticket;
    }
    SoundSignal().notify_all();
    return ticket;
}

void WaitSoundCommand(SoundTicket ticket) {
    if (ticket.mIndex < 0 || ticket.mIndex >= kSoundQueueSize) return;
    std::unique_lock lock(g_EngineLock);
    const SoundRequest& r = g_SoundQueue[static_cast<size_t>(ticket.mIndex)];
    // A changed serial means the slot was reused, which happens only after the awaited request
    // left the queue.
    SoundSignal().wait(lock, [&] { return r.mSerial != ticket.mSerial || r.mDone || r.mObject == nullptr || g_SoundThreadDone != 0; });
}

// Across a wrap, stamp 5 against limit 0xFFFFFFFB gives a distance of 10, so the request waits.
bool SoundRequestDue(bool limited, uint32_t stampLimit) {
    if (g_SoundQueueHead == g_SoundQueueTail) return false;
    const SoundRequest& r = g_SoundQueue[static_cast<size_t>(g_SoundQueueHead)];
    // Clock times are compared as distances, since the clock wraps.
    return !limited || static_cast<int32_t>(r.mStamp - stampLimit) <= 0;
}

int RunQueuedCommands(uint32_t now, bool limited, uint32_t stampLimit) {
    bool ranAny = false;
    int error = 0;
    while (error == 0 && SoundRequestDue(limited, stampLimit)) {
        SoundRequest& r = g_SoundQueue[static_cast<size_t>(g_SoundQueueHead)];
        int result = r.mObject != nullptr ? RunSoundRequest(r, *r.mObject, now) : 1;
        // A result of 0 keeps the request at the head to run again later, and holds back those
        // behind it.
        if (result == 0) break;
        // A failed request is still marked done and removed, which frees its waiter; the loop then
        // ends.
        if (result < 0) error = result;
        r.mDone = 1;
        g_SoundQueueHead = (g_SoundQueueHead + 1) % kSoundQueueSize;
        ranAny = true;
    }
    if (ranAny) SoundSignal().notify_all();
    return error;
}

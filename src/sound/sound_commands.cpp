#include "sound/sound_commands.h"

#include <mutex>

#include "core/error_report.h"
#include "core/state.h"
#include "resource/file_type.h"
#include "resource/media_lookup.h"
#include "script/argument_fetch.h"
#include "script/command_table.h"
#include "script/object_path.h"
#include "script/object_tree.h"
#include "script/state.h"
#include "sound/sound_commands_query.h"
#include "sound/sound_object.h"
#include "sound/sound_queue.h"
#include "sound/sound_service.h"

namespace {

constexpr uint32_t kSlotSound = 87;
constexpr uint32_t kSlotSoundDelete = 88;
constexpr uint32_t kSlotSoundGet = 89;

// SOUND's argument ids.
enum SoundArgument : uint32_t {
    kArgPath = 0,
    kArgEnabled = 1,
    kArgFile = 2,
    kArgPlay = 3,
    kArgPause = 4,
    kArgFade = 5,
    kArgStart = 6,
    kArgLoopStart = 7,
    kArgEnd = 8,
    kArgLoops = 9,
    kArgVolume = 10,
    kArgPan = 11,
    kArgFrequency = 12,
    kArgSync = 13,
};

// Sound nodes have no order of their own; new ones go after their siblings.
constexpr int64_t kSoundNodeKey = 0;

// A node and its record for the last component of the named path; null after 100010. The
// record is made outside g_EngineLock, because its failure report may show a box.
ObjectNode* CreateSoundNode(const NamedSound& named) {
    ObjectNode* node = nullptr;
    {
        std::lock_guard lock(g_EngineLock);
        node = CreateNode(named.mParent, LastComponent(named.mPath), kSoundNodeKey,
                          named.mGroup ? kNodeFolder : kNodeObject);
    }
    void* record = CreateSoundObject(node);
    std::lock_guard lock(g_EngineLock);
    if (record == nullptr) {
        DiscardNode(node);
        return nullptr;
    }
    SetNodePayload(node, PayloadKind::Sound, record);
    return node;
}

// Requests whose argument is a SOUND argument, queued when it is given, in this order.
struct ForwardedArgument {
    uint32_t mId;
    uint8_t mRequest;
};
constexpr ForwardedArgument kForwarded[] = {
    {kArgStart, kRequestStartPosition}, {kArgLoopStart, kRequestLoopStart}, {kArgEnd, kRequestEndPosition},
    {kArgLoops, kRequestLoopCount},     {kArgPan, kRequestPan},             {kArgFrequency, kRequestFrequency},
    {kArgSync, kRequestSync},
};

// Runs `use` on the node's record once the headless sound thread has caught up with the
// clock, so that what a command decides on is the same in every run.
template <typename Use>
auto WithCaughtUpRecord(ObjectNode* node, Use&& use) {
    std::unique_lock lock(g_EngineLock);
    WaitSoundCaughtUp(lock);
    return use(*SoundOf(node));
}

// Stops and releases what the object plays and waits until the sound thread has done so. A
// request dropped by a full queue ends the wait too, so the script never waits for nothing.
void UnloadAndWait(ObjectNode* node) { WaitSoundCommand(QueueSoundCommand(node, kRequestUnload, 0)); }

// The file argument: the old sound stops, the file is found by the sound extensions and its
// kind stored, then the sound thread loads it. -1 after a report.
int LoadFile(ObjectNode* node) {
    if (!WithCaughtUpRecord(node, [](SoundObject& o) { return o.mState == kSoundIdle; })) UnloadAndWait(node);
    const char* name = ArgString(kArgFile);
    std::string resolved = NormaliseMediaName(name);
    FileRef ref;
    if (LocateMedia(ref, name, kMediaSound, resolved) < 0) return -1;
    uint8_t kind = kSoundKindNone;
    switch (FileTypeOf(resolved)) {
        case kFileTypeOgg: kind = kSoundKindOgg; break;
        case kFileTypeWav: kind = kSoundKindWave; break;
        default: ReportErrorAtF(100030, true, {CommandName(kSlotSound), resolved}); return -1;
    }
    {
        std::lock_guard lock(g_EngineLock);
        SoundOf(node)->mKind = kind;
    }
    WaitSoundCommand(QueueSoundCommand(node, kRequestLoad, 0, resolved));
    return 0;
}

void QueueSettings(ObjectNode* node) {
    if (ArgGiven(kArgEnabled) != 0) {
        int32_t volume = WithCaughtUpRecord(node, [](SoundObject& o) {
            o.mEnabled = static_cast<uint8_t>(ArgInt(kArgEnabled));
            return o.mVolume;
        });
        // The volume request applies the new enabled flag at once.
        QueueSoundCommand(node, kRequestVolume, volume);
    }
    for (const ForwardedArgument& f : kForwarded) {
        if (ArgGiven(f.mId) == 0) continue;
        if (f.mId == kArgLoops) {
            std::lock_guard lock(g_EngineLock);
            SoundOf(node)->mLoopCount = static_cast<int32_t>(ArgInt(kArgLoops));
        }
        QueueSoundCommand(node, f.mRequest, ArgInt(f.mId));
    }
    // With a play argument the volume is where the fade goes; without one it applies at once.
    if (ArgGiven(kArgVolume) != 0)
        QueueSoundCommand(node, ArgGiven(kArgPlay) != 0 ? kRequestVolumeTarget : kRequestVolume, ArgInt(kArgVolume));
}

void QueuePlayAndPause(ObjectNode* node) {
    if (ArgGiven(kArgPlay) != 0) {
        int64_t fade = ArgGiven(kArgFade) != 0 ? ArgInt(kArgFade) : 0;
        if (ArgInt(kArgPlay) == 1) WaitSoundCommand(QueueSoundCommand(node, kRequestPlay, fade));
        else QueueSoundCommand(node, kRequestFadeOut, fade);
    }
    if (ArgGiven(kArgPause) != 0) WaitSoundCommand(QueueSoundCommand(node, kRequestPause, ArgInt(kArgPause) == 1 ? 1 : 0));
}

// The folder made at start-up, which exists for the whole run.
bool IsFirstSoundFolder(const ObjectNode* node) {
    return node->mParent == g_SoundRoot && node->mKind == kNodeFolder && node->mName == "S0";
}

// Removes a node after everything below it, each once the sound thread has stopped it. Deleting
// "S0" removes only what it holds.
void DeleteSoundTree(ObjectNode* node) {
    while (node->mFirstChild != nullptr) DeleteSoundTree(node->mFirstChild);
    if (SoundOf(node) != nullptr) UnloadAndWait(node);
    if (IsFirstSoundFolder(node)) return;
    std::lock_guard lock(g_EngineLock);
    DiscardNode(node);
}

}  // namespace

int FindNamedSound(NamedSound& named) {
    named = NamedSound{};
    int resolved = ResolvePath(named.mPath, ArgString(kArgPath), g_SoundPath, false);
    if (resolved < 0) return -1;
    named.mGroup = resolved == 1;
    // Without a sound tree nothing is found and nothing can be made.
    if (g_SoundRoot == nullptr) return 0;
    named.mParent = FindParent(named.mPath, g_SoundRoot);
    if (named.mParent == nullptr) return -1;
    named.mNode = FindNode(named.mParent, LastComponent(named.mPath), named.mGroup ? kFindFolder : kFindObject);
    return 0;
}

int8_t SoundCommand() {
    if (FetchArguments(kSlotSound) != 0) return -1;
    if (g_SoundMode != 1) return 0;
    NamedSound named;
    if (FindNamedSound(named) < 0) return -1;
    bool file = ArgGiven(kArgFile) != 0;
    // A group's volume goes to the sounds below it, so a file of its own would never sound.
    if (named.mGroup && file) {
        return Refuse(101292, {CommandName(kSlotSound)});
    }
    ObjectNode* node = named.mNode;
    if (node == nullptr) {
        if ((!named.mGroup && !file) || named.mParent == nullptr) return 0;
        if ((node = CreateSoundNode(named)) == nullptr) return -1;
    }
    if (SoundOf(node) == nullptr) return 0;
    if (file && LoadFile(node) < 0) return -1;
    QueueSettings(node);
    QueuePlayAndPause(node);
    return 0;
}

int8_t SoundDeleteCommand() {
    if (FetchArguments(kSlotSoundDelete) != 0) return -1;
    NamedSound named;
    if (FindNamedSound(named) < 0) return -1;
    if (named.mNode != nullptr) DeleteSoundTree(named.mNode);
    return 0;
}

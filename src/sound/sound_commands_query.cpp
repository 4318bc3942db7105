#include "sound/sound_commands_query.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "common/kbn_layout.h"
#include "core/state.h"
#include "platform/audio/audio.h"
#include "script/argument_fetch.h"
#include "script/state.h"
#include "script/variable_store.h"
#include "sound/sound_commands.h"
#include "sound/sound_object.h"
#include "sound/sound_service.h"

namespace {

constexpr uint32_t kSlotSoundGet = 89;
constexpr uint32_t kArgTarget = 23;

// A value read under g_EngineLock and written into the variable after it is released.
struct QueryValue {
    bool mIsText = false;
    int64_t mNumber = 0;
    std::string mText;
};

using Object = const SoundObject&;
QueryValue Number(int64_t v) { return QueryValue{false, v, {}}; }

QueryValue Loaded(Object o) { return Number(o.mKind != kSoundKindNone ? 1 : 0); }
QueryValue Enabled(Object o) { return Number(o.mEnabled); }
QueryValue Playing(Object o) { return Number(o.mState >= kSoundFadingIn && o.mState <= kSoundFadingOut ? 1 : 0); }
QueryValue Paused(Object o) { return Number(o.mPaused); }
QueryValue Volume(Object o) { return Number(o.mVolume); }
QueryValue Pan(Object o) { return Number(o.mPan); }
QueryValue Frequency(Object o) { return Number(o.mFrequency); }
QueryValue FileName(Object o) { return QueryValue{true, 0, o.mFileName}; }
QueryValue Kind(Object o) { return Number(o.mKind); }
QueryValue StartPosition(Object o) { return Number(o.mStartPosition); }
QueryValue LoopStart(Object o) { return Number(o.mLoopStart); }
QueryValue EndPosition(Object o) { return Number(o.mEndPosition); }
QueryValue LoopCount(Object o) { return Number(o.mLoopCount); }
QueryValue PassesDone(Object o) { return Number(o.mPassesDone); }
// Before the first format is known there is no time: the value is 0.
QueryValue PlayedTime(Object o) {
    int64_t perSecond = o.mStream.mBytesPerSecond;
    return Number(perSecond > 0 ? o.mPlayedBytes * 1000 / perSecond : 0);
}
QueryValue Length(Object o) { return Number(o.mLength); }
QueryValue Channels(Object o) { return Number(o.mStream.mFormat.mChannels); }
QueryValue Bits(Object o) { return Number(o.mStream.mFormat.mBits); }
QueryValue Rate(Object o) { return Number(o.mStream.mFormat.mRate); }
QueryValue FirstLevel(Object o) { return Number(LevelAtPlayCursor(o, 0)); }
QueryValue SecondLevel(Object o) { return Number(LevelAtPlayCursor(o, 1)); }
QueryValue Decoder(Object o) { return Number(o.mStream.mDecoder); }

using QueryReader = QueryValue (*)(Object);
// Indexed by argument id: ids 1..7 answer alone, the first one given; when none of them is,
// every given id of 8..22 writes its value in turn.
constexpr QueryReader kQueries[] = {
    nullptr,        // 0 the path
    Loaded,         // 1
    Enabled,        // 2
    Playing,        // 3
    Paused,         // 4
    Volume,         // 5
    Pan,            // 6
    Frequency,      // 7
    FileName,       // 8
    Kind,           // 9
    StartPosition,  // 10
    LoopStart,      // 11
    EndPosition,    // 12
    LoopCount,      // 13
    PassesDone,     // 14
    PlayedTime,     // 15
    Length,         // 16
    Channels,       // 17
    Bits,           // 18
    Rate,           // 19
    FirstLevel,     // 20
    SecondLevel,    // 21
    Decoder,        // 22
};
constexpr uint32_t kFirstRunQuery = 8;

std::vector<QueryValue> ReadQueries(Object object) {
    std::vector<QueryValue> values;
    for (uint32_t id = 1; id < kFirstRunQuery; ++id)
        if (ArgGiven(id) != 0) return {kQueries[id](object)};
    for (uint32_t id = kFirstRunQuery; id < std::size(kQueries); ++id)
        if (ArgGiven(id) != 0) values.push_back(kQueries[id](object));
    return values;
}

// False after 101140, a text for a number variable or a number for a text variable (the store
// reports it). A write outside the variable writes nothing, as every write of the store does.
bool WriteValue(const ArgumentTarget& target, const QueryValue& value) {
    const VariableEntry* entry = FindVariable(target.mVariable);
    bool fits = entry == nullptr || (value.mIsText ? entry->mType == kbn::kTypeString
                                                   : entry->mType == kbn::kTypeInt || entry->mType == kbn::kTypeReal);
    if (value.mIsText) WriteString(target.mVariable, target.mElement, value.mText.data(), value.mText.size());
    else WriteInt(target.mVariable, target.mElement, value.mNumber);
    return fits;
}

// An object that does not exist reads as the empty value of the variable's type.
void WriteEmpty(const ArgumentTarget& target) {
    const VariableEntry* entry = FindVariable(target.mVariable);
    if (entry != nullptr && entry->mType == kbn::kTypeString) WriteString(target.mVariable, target.mElement, "", 0);
    else WriteInt(target.mVariable, target.mElement, 0);
}

}  // namespace

int64_t LevelAtPlayCursor(const SoundObject& object, uint32_t channel) {
    const SoundStream& s = object.mStream;
    const audio::PcmFormat& format = s.mFormat;
    uint32_t block = format.BlockAlign();
    if (s.mBuffer == audio::kNoBuffer || block == 0 || block > 4) return -1;
    uint32_t play = 0, write = 0;
    if (!audio::GetCursors(s.mBuffer, &play, &write)) return -1;
    audio::LockedRegions regions;
    if (!audio::Lock(s.mBuffer, play, block, regions)) return -1;
    uint8_t frame[4] = {};
    uint32_t first = std::min(regions.mFirstBytes, block);
    if (regions.mFirst != nullptr) std::memcpy(frame, regions.mFirst, first);
    if (regions.mSecond != nullptr) std::memcpy(frame + first, regions.mSecond, std::min(regions.mSecondBytes, block - first));
    if (!audio::Unlock(s.mBuffer, regions)) return -1;
    uint32_t c = format.mChannels > 1 && channel > 0 ? 1 : 0;
    if (format.mBits == 8) return std::abs(static_cast<int32_t>(frame[c]) - 128);
    auto sample = static_cast<int16_t>(frame[2 * c] | frame[2 * c + 1] << 8);
    return std::abs(static_cast<int32_t>(sample));
}

int8_t SoundGetCommand() {
    if (FetchArguments(kSlotSoundGet) != 0) return -1;
    NamedSound named;
    if (FindNamedSound(named) < 0) return -1;
    ArgumentTarget target = ArgTarget(kArgTarget);
    if (named.mNode == nullptr || SoundOf(named.mNode) == nullptr) {
        WriteEmpty(target);
        return 0;
    }
    std::vector<QueryValue> values;
    {
        std::unique_lock lock(g_EngineLock);
        // Headless, the sound thread first catches up with the clock, so a run reads the same
        // values every time.
        WaitSoundCaughtUp(lock);
        values = ReadQueries(*SoundOf(named.mNode));
    }
    for (const QueryValue& value : values)
        if (!WriteValue(target, value)) return -1;
    return 0;
}

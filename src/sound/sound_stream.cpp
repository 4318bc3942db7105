/*
 * Turns a sound's file data into PCM and keeps a two-half ring buffer supplied with it. Loading
 * finds the format and length and creates the buffer; seeking only sets positions, which the next
 * fill acts on. A fill gathers carried-over bytes, leading silence and decoded chunks in the
 * staging memory, wraps at the end of a pass, and copies one half to the device. The refill round
 * picks the half from the write cursor, so the stream's fill offset and half marker must change
 * together.
 */
#include "sound/sound_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "resource/file_sources.h"
#include "sound/decoders/ogg_stream.h"
#include "sound/decoders/silence_image.h"
#include "sound/decoders/wave_conversion.h"
#include "sound/decoders/wave_file.h"
#include "sound/state.h"

namespace {

// Rounds towards minus infinity, also below zero: with a block of 4, 10 gives 8 and -5 gives -8.
int64_t FloorToBlock(int64_t bytes, uint32_t block) { return bytes >= 0 ? bytes - bytes % block : -((-bytes + block - 1) / block * block); }

// 8-bit PCM is unsigned with its midpoint at 128; 16-bit PCM is signed and rests at 0.
uint8_t SilenceByte(const SoundStream& s) { return s.mFormat.mBits == 8 ? 128 : 0; }

int32_t ClampMs(int64_t ms) { return static_cast<int32_t>(std::clamp<int64_t>(ms, 0, std::numeric_limits<int32_t>::max())); }

int OpenOgg(SoundObject& object) {
    SoundStream& s = object.mStream;
    OggInfo info;
    if (int r = ReadOggInfo(s.mFileData, info); r != 0) return r;
    s.mFormat = audio::PcmFormat{info.mChannels, 16, info.mRate};
    s.mDecoder = kDecoderOgg;
    object.mLength = info.mLengthMs;
    return 0;
}

// The file data as 16-bit PCM in the stream's format; data no sound buffer can hold is refused
// before any of it is decoded.
int ConvertWave(SoundStream& s, std::vector<uint8_t>& pcm) {
    WaveConverter converter;
    if (int r = converter.Open(s.mFileData); r != 0) return r;
    s.mFormat = audio::PcmFormat{converter.Channels(), 16, converter.Rate()};
    if (!audio::FormatSupported(s.mFormat)) return -10310;
    return converter.ReadAll(pcm);
}

int OpenWave(SoundObject& object) {
    SoundStream& s = object.mStream;
    WaveImage wave;
    if (int r = ReadWaveImage(s.mFileData, wave); r != 0) return r;
    if (WaveIsPlainPcm(wave)) {
        s.mFormat = audio::PcmFormat{wave.mChannels, wave.mBits, wave.mRate};
        s.mPcmOffset = wave.mDataOffset;
        // A trailing partial frame is cut off: 1003 data bytes with a block of 4 leave 1000.
        s.mPcmSize = wave.mDataSize - wave.mDataSize % s.mFormat.BlockAlign();
        s.mDecoder = kDecoderPcmWave;
    } else {
        std::vector<uint8_t> pcm;
        if (int r = ConvertWave(s, pcm); r != 0) return r;
        // The converted samples replace the file image, so the PCM now starts at offset 0 instead
        // of behind a header.
        s.mFileData = std::move(pcm);
        s.mPcmOffset = 0;
        s.mPcmSize = s.mFileData.size();
        s.mDecoder = kDecoderConvertedWave;
    }
    if (!audio::FormatSupported(s.mFormat)) return -1120;
    double seconds = static_cast<double>(s.mPcmSize) / (static_cast<double>(s.mFormat.BlockAlign()) * s.mFormat.mRate);
    object.mLength = static_cast<int64_t>(seconds * 1000.0);
    return 0;
}

// The byte position where the current pass ends.
int64_t EndLimit(const SoundObject& object) { return BytesAt(object, object.mEndPosition); }

void AppendSilence(SoundStream& s, uint32_t& staged, uint32_t until) {
    std::memset(s.mStaging.data() + staged, SilenceByte(s), until - staged);
    staged = until;
}

// Opens the stream's decoder on the first fill and moves it to the filling's position when it
// stands elsewhere (after a loop, a seek or a resume).
int PositionOgg(SoundStream& s) {
    if (!s.mOgg.IsOpen() && !s.mOgg.Open(s.mFileData)) return -3010;
    if (s.mOgg.TellFrame() != s.mDecoderPosition && !s.mOgg.SeekFrame(s.mDecoderPosition)) return -3020;
    return 0;
}

// Reads the next chunk of at most `want` bytes; `got` 0 means the end of the data.
int ReadChunk(SoundObject& object, uint8_t* out, int64_t want, uint32_t& got) {
    SoundStream& s = object.mStream;
    got = 0;
    if (s.mDecoder == kDecoderOgg) {
        // A remainder below 32 bytes is not decoded but reported as the end of the data, which
        // ends the pass.
        if (want < 32) return 0;
        return s.mOgg.Read(out, static_cast<uint32_t>(want), got);
    }
    int64_t left = static_cast<int64_t>(s.mPcmSize) - s.mDecoderPosition;
    // Near the end position `want` can be zero or negative; the result is then not above 0 and
    // also counts as the end.
    int64_t n = FloorToBlock(std::min(want, left), s.mFormat.BlockAlign());
    if (n <= 0) return 0;
    std::memcpy(out, s.mFileData.data() + s.mPcmOffset + s.mDecoderPosition, static_cast<size_t>(n));
    s.mDecoderPosition += n;
    got = static_cast<uint32_t>(n);
    return 0;
}

int WriteHalf(SoundStream& s, uint32_t half) {
    audio::LockedRegions regions;
    if (!audio::Lock(s.mBuffer, s.mFillOffset, half, regions)) return -3030;
    std::memcpy(regions.mFirst, s.mStaging.data(), regions.mFirstBytes);
    // A locked range that runs over the end of the ring comes back in two parts; the second
    // continues in the staging memory where the first stopped.
    if (regions.mSecond != nullptr) std::memcpy(regions.mSecond, s.mStaging.data() + regions.mFirstBytes, regions.mSecondBytes);
    return audio::Unlock(s.mBuffer, regions) ? 0 : -3030;
}

}  // namespace

// Dividing before multiplying by the block size keeps the result on a whole frame: 10 ms at 22050
// Hz with 4-byte frames is 220 frames, so 880 bytes.
int64_t BytesAt(const SoundObject& object, int64_t ms) {
    const audio::PcmFormat& f = object.mStream.mFormat;
    return ms * static_cast<int64_t>(f.mRate) / 1000 * static_cast<int64_t>(f.BlockAlign());
}

int LoadSoundData(SoundObject& object) {
    SoundStream& s = object.mStream;
    if (s.mHasFileData) return -1010;
    if (object.mNode != nullptr && object.mNode->mKey == kSilenceKey) {
        s.mFileData = SilenceImage();
        object.mKind = kSoundKindWave;
    } else {
        FileRef ref;
        // The two calls report differently: 0 from LocateFile means failure, while 0 from
        // ReadLocatedFile means success.
        if (LocateFile(ref, object.mFileName, false) == 0 || ReadLocatedFile(ref, object.mFileName) != 0) return -1020;
        s.mFileData = std::move(ref.mData);
    }
    // Set before the data is opened, so after a failed open the object still counts as loaded and
    // another load returns -1010.
    s.mHasFileData = true;
    // The filling counts passes from the loop count again for every load.
    object.mPassesLeft = object.mLoopCount;
    return OpenSoundStream(object);
}

int OpenSoundStream(SoundObject& object) {
    SoundStream& s = object.mStream;
    s.mPassRecorded = false;
    int result = object.mKind == kSoundKindOgg ? OpenOgg(object) : object.mKind == kSoundKindWave ? OpenWave(object) : -1020;
    if (result != 0) return result;
    object.mLength = std::min<int64_t>(object.mLength, std::numeric_limits<int32_t>::max());
    // Each open resets the end position to the full length, so a different end has to be set
    // afterwards.
    object.mEndPosition = ClampMs(object.mLength);
    s.mOpened = true;
    return CreateStreamBuffer(object);
}

int CreateStreamBuffer(SoundObject& object) {
    SoundStream& s = object.mStream;
    if (!audio::FormatSupported(s.mFormat)) return -1120;
    uint32_t block = s.mFormat.BlockAlign();
    s.mBytesPerSecond = s.mFormat.BytesPerSecond();
    // Two halves of whole sample frames, so the ring holds no byte that is never filled.
    s.mBufferSize = static_cast<uint32_t>(s.mBytesPerSecond) / (2 * block) * (2 * block);
    if (!s.mCarry.empty()) return -1060;
    if (!s.mStaging.empty()) return -1080;
    try {
        s.mCarry.assign(kSoundChunkBytes, 0);
    } catch (const std::bad_alloc&) {
        return -1070;
    }
    try {
        // A chunk is started only while less than a half is staged, so one extra chunk of room is
        // enough for the overshoot.
        s.mStaging.assign(s.mBufferSize / 2 + kSoundChunkBytes, 0);
    } catch (const std::bad_alloc&) {
        return -1090;
    }
    s.mCarrySize = 0;
    // Matches a first fill at offset 0: marker 1 means the write cursor is expected in the first
    // half, and the second half is filled next.
    s.mHalfToFill = 1;
    s.mFillOffset = 0;
    s.mLastPlayCursor = 0;
    // Without an open device this still succeeds and the format and length are known, but there is
    // no buffer and FillHalf returns -3030.
    if (audio::DeviceOpen()) {
        s.mBuffer = audio::CreateBuffer(s.mFormat, s.mBufferSize);
        if (s.mBuffer == audio::kNoBuffer) return -1120;
    }
    return 0;
}

int64_t SeekSound(SoundObject& object, int32_t ms) {
    SoundStream& s = object.mStream;
    int64_t p = ms;
    if (p >= object.mLength) p = object.mLength - 10;
    uint32_t block = s.mFormat.BlockAlign();
    if (p < 0) {
        // The decode position starts below zero and reaches 0 when the gap is used up: with no gap
        // before, -500 ms at 44100 Hz and 4-byte frames gives a gap of 88200 bytes and position
        // -88200.
        s.mSilenceGap += BytesAt(object, -p);
        s.mDecodePosition = -s.mSilenceGap;
    } else {
        s.mDecodePosition = BytesAt(object, p);
    }
    int64_t start = std::max<int64_t>(p, 0);
    if (s.mDecoder == kDecoderOgg) {
        // The decoder position counts sample frames for Ogg but bytes into the PCM data for WAVE,
        // unlike the decode position, which is in bytes for both.
        s.mDecoderPosition = start * s.mFormat.mRate / 1000;
    } else {
        int64_t last = std::max<int64_t>(static_cast<int64_t>(s.mPcmSize) - block, 0);
        s.mDecoderPosition = std::min(BytesAt(object, start), last);
    }
    return s.mDecodePosition;
}

int FillHalf(SoundObject& object) {
    SoundStream& s = object.mStream;
    const uint32_t half = s.mBufferSize / 2;
    const uint32_t block = s.mFormat.BlockAlign();
    // The bytes the previous fill decoded beyond its half come first, otherwise the sound would
    // skip them.
    std::memcpy(s.mStaging.data(), s.mCarry.data(), s.mCarrySize);
    uint32_t staged = s.mCarrySize;
    s.mCarrySize = 0;

    if (s.mDecoder == kDecoderOgg) {
        if (int r = PositionOgg(s); r != 0) return r;
    }
    // A pass that yields nothing at all (an end position at or before the loop start's data)
    // ends this half with silence instead of wrapping for ever.
    bool passEmpty = false;
    while (staged < half) {
        if (s.mSilenceGap > 0) {
            uint32_t n = static_cast<uint32_t>(std::min<int64_t>(s.mSilenceGap, half - staged));
            AppendSilence(s, staged, staged + n);
            s.mSilenceGap -= n;
            s.mDecodePosition += n;
            passEmpty = false;
            continue;
        }
        int64_t want = kSoundChunkBytes;
        int64_t limit = EndLimit(object);
        // Shortens the last chunk to stop at the end position: at 10000 with the limit at 12000,
        // 2000 bytes are read, and the next round wants 0 and ends the pass.
        if (s.mDecodePosition + want >= limit) want = FloorToBlock(limit - s.mDecodePosition, block);
        uint32_t got = 0;
        if (int r = ReadChunk(object, s.mStaging.data() + staged, want, got); r != 0) return r;
        if (got > 0) {
            staged += got;
            s.mDecodePosition += got;
            passEmpty = false;
            continue;
        }
        // On the last pass the rest of the half is silence, and later fills come here again and
        // stay silent.
        if (object.mPassesLeft == 1 || passEmpty) {
            AppendSilence(s, staged, half);
            break;
        }
        // A count of 3 goes to 2 and then 1, giving three passes; a count of 0 stays 0 and loops
        // without end.
        object.mPassesLeft = std::max(object.mPassesLeft - 1, 0);
        s.mPassRecorded = true;
        s.mPassEnd = object.mEndPosition;
        // A loop start at or behind the end would leave nothing to play, so the pass restarts at
        // 0: start 5000 with end 3000 gives 0.
        s.mPassLoopStart = object.mLoopStart >= object.mEndPosition ? 0 : object.mLoopStart;
        SeekSound(object, s.mPassLoopStart);
        // PositionOgg runs only at the beginning of a fill, so a wrap in the middle has to move
        // the decoder itself.
        if (s.mDecoder == kDecoderOgg && !s.mOgg.SeekFrame(s.mDecoderPosition)) return -3020;
        passEmpty = true;
    }
    if (staged > half) {
        s.mCarrySize = staged - half;
        std::memcpy(s.mCarry.data(), s.mStaging.data() + half, s.mCarrySize);
    }
    // Reading Ogg does not update this position. Storing it here lets the next PositionOgg seek
    // only if something else has moved it since.
    if (s.mDecoder == kDecoderOgg) s.mDecoderPosition = s.mOgg.TellFrame();
    if (s.mBuffer == audio::kNoBuffer) return -3030;
    return WriteHalf(s, half);
}

int RefillBuffers(ObjectNode* root) {
    int result = 0;
    ForEachSoundBelow(root, [&](SoundObject& object) {
        // The walk cannot be stopped from inside, so after the first error the remaining sounds
        // are skipped and that error is kept.
        if (result != 0 || object.mState < kSoundFadingIn || object.mSuspended || g_SoundFocusPaused) return;
        SoundStream& s = object.mStream;
        if (s.mBuffer == audio::kNoBuffer) {
            result = -330;
            return;
        }
        uint32_t write = 0;
        if (!audio::GetCursors(s.mBuffer, nullptr, &write)) {
            result = -340;
            return;
        }
        uint32_t half = s.mBufferSize / 2;
        // Each half is filled once, when the write cursor has entered the other one. With a buffer
        // of 176400 bytes, marker 2 and the cursor at 90000, the first half is refilled at offset
        // 0. Rounds must come less than half a buffer apart, or a crossing is missed and old
        // samples play again.
        if (s.mHalfToFill == 1 && write < half) {
            s.mFillOffset = half;
            s.mHalfToFill = 2;
            result = FillHalf(object);
        } else if (s.mHalfToFill == 2 && write >= half) {
            s.mFillOffset = 0;
            s.mHalfToFill = 1;
            result = FillHalf(object);
        }
    });
    return result;
}

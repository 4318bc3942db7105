#include "movie/movie_player.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/os/clock.h"
#include "core/state.h"
#include "sound/sound_service.h"

namespace {

// The decoder runs at most this far ahead of the shown picture.
constexpr size_t kMaxQueuedPictures = 48;
constexpr size_t kMaxQueuedPictureBytes = size_t{128} << 20;
// The stream holds up to eight seconds, far more than a frame needs ahead of the clock.
constexpr uint32_t kStreamFrames = audio::kDeviceRate * 8;
// A gap in the sound's time stamps up to this long is filled with silence, so the sound stays
// with the pictures; a longer one is a damaged stamp and is closed up.
constexpr int64_t kLongestGapUs = 10'000'000;
constexpr int64_t kGapToleranceUs = 20'000;
constexpr auto kSoundRetry = std::chrono::milliseconds(2);

int64_t FramesToUs(uint64_t frames) { return static_cast<int64_t>(frames * 1000000 / audio::kDeviceRate); }
uint64_t UsToFrames(int64_t us) { return us <= 0 ? 0 : static_cast<uint64_t>(us) * audio::kDeviceRate / 1000000; }

// Headless, the sound thread first mixes everything up to the engine clock, so what is changed
// next takes effect at the same sample in every run.
void CatchUpSound() {
    if (!os::VirtualClockInUse()) return;
    std::unique_lock lock(g_EngineLock);
    WaitSoundCaughtUp(lock);
}

}  // namespace

struct MoviePlayer {
    MovieDecoder mDecoder;
    bool mHasVideo = false, mHasSound = false;
    audio::BufferId mStream = audio::kNoBuffer;

    // Shared with the decoder thread, under mLock.
    std::mutex mLock;
    std::condition_variable mSignal;
    std::deque<MoviePicture> mPictures;
    size_t mQueuedBytes = 0;
    std::vector<MoviePicture> mSpare;
    bool mStopping = false;
    bool mDecoderDone = false;
    bool mWaitingForPictureRoom = false;
    bool mWaitingForSoundRoom = false;
    // The sound handed to the stream (or let go without one) reaches this movie time.
    int64_t mSoundQueuedUs = 0;
    bool mSoundStarted = false;
    int64_t mSoundStartUs = 0;
    std::vector<int16_t> mPendingSound;  // decoded, not yet taken by the stream
    std::thread mThread;

    // The main thread's own.
    MoviePicture mCurrent;
    bool mHasCurrent = false;
    int64_t mTimeUs = 0;
    uint32_t mLastClockMs = 0;
    bool mHeld = false;
    bool mPlaying = false;  // the stream plays
    int64_t mVideoEndUs = 0;
    MoviePlayerStats mStats;
};

namespace {

// Gives the stream what it takes of the pending sound; with no stream the sound is let go.
// True when nothing is left pending. The caller holds mLock.
bool OfferPendingSound(MoviePlayer& p) {
    const uint32_t frames = static_cast<uint32_t>(p.mPendingSound.size() / 2);
    if (frames == 0) return true;
    uint32_t taken = frames;
    if (p.mStream != audio::kNoBuffer) taken = audio::QueueStreamFrames(p.mStream, p.mPendingSound.data(), frames);
    p.mPendingSound.erase(p.mPendingSound.begin(), p.mPendingSound.begin() + static_cast<ptrdiff_t>(taken) * 2);
    p.mSoundQueuedUs += FramesToUs(taken);
    return taken == frames;
}

// Appends a decoded piece of sound, with silence before it for a gap in the time stamps. The
// first piece sets the time the stream's first frame stands for. The caller holds mLock.
void AddSound(MoviePlayer& p, const MovieSound& sound) {
    if (!p.mSoundStarted) {
        p.mSoundStarted = true;
        p.mSoundStartUs = p.mSoundQueuedUs = sound.mTimeUs;
    }
    const int64_t end = p.mSoundQueuedUs + FramesToUs(p.mPendingSound.size() / 2);
    const int64_t gap = sound.mTimeUs - end;
    if (gap > kGapToleranceUs && gap < kLongestGapUs) p.mPendingSound.resize(p.mPendingSound.size() + UsToFrames(gap) * 2, 0);
    p.mPendingSound.insert(p.mPendingSound.end(), sound.mFrames.begin(), sound.mFrames.end());
}

void DecoderThread(MoviePlayer& p) {
    MoviePicture picture;
    MovieSound sound;
    std::unique_lock lock(p.mLock);
    for (;;) {
        p.mWaitingForSoundRoom = !OfferPendingSound(p);
        p.mWaitingForPictureRoom = p.mPictures.size() >= kMaxQueuedPictures || p.mQueuedBytes >= kMaxQueuedPictureBytes;
        if (p.mStopping) break;
        if (p.mWaitingForSoundRoom || p.mWaitingForPictureRoom) {
            p.mSignal.notify_all();
            // The mixer takes sound without telling: look again soon.
            if (p.mWaitingForSoundRoom) p.mSignal.wait_for(lock, kSoundRetry);
            else p.mSignal.wait(lock);
            continue;
        }
        if (!p.mSpare.empty()) {
            picture = std::move(p.mSpare.back());
            p.mSpare.pop_back();
        }
        lock.unlock();
        MovieOutput output = p.mDecoder.Next(picture, sound);
        lock.lock();
        if (output == MovieOutput::End) break;
        if (output == MovieOutput::Picture) {
            p.mQueuedBytes += picture.mPixels.size();
            p.mPictures.push_back(std::move(picture));
            picture = MoviePicture{};
        } else {
            AddSound(p, sound);
        }
        p.mSignal.notify_all();
    }
    // The last sound goes to the stream as it makes room.
    while (!p.mStopping && !OfferPendingSound(p)) {
        p.mWaitingForSoundRoom = true;
        p.mSignal.notify_all();
        p.mSignal.wait_for(lock, kSoundRetry);
    }
    p.mWaitingForSoundRoom = false;
    p.mDecoderDone = true;
    p.mSignal.notify_all();
}

// Takes every queued picture that is due at mTimeUs (the first one at once): the newest
// becomes the current one, and one taken earlier in the same frame (`changed`) is dropped.
// The caller holds mLock.
void TakeDuePictures(MoviePlayer& p, bool& changed) {
    bool took = false;
    while (!p.mPictures.empty() && (p.mPictures.front().mTimeUs <= p.mTimeUs || !p.mHasCurrent)) {
        if (changed) ++p.mStats.mDropped;
        if (p.mHasCurrent) p.mSpare.push_back(std::move(p.mCurrent));
        p.mQueuedBytes -= p.mPictures.front().mPixels.size();
        p.mCurrent = std::move(p.mPictures.front());
        p.mPictures.pop_front();
        p.mVideoEndUs = std::max(p.mVideoEndUs, p.mCurrent.mTimeUs + p.mCurrent.mDurationUs);
        p.mHasCurrent = changed = took = true;
    }
    if (took) p.mSignal.notify_all();
}

// The virtual clock's wait: until the decoder has made every picture up to mTimeUs and the one
// after it, and the sound up to `soundUntilUs`, or has ended, or cannot go on without the
// mixer taking sound. The caller holds the lock.
void WaitForDecoded(MoviePlayer& p, std::unique_lock<std::mutex>& lock, int64_t soundUntilUs, bool& changed) {
    for (;;) {
        TakeDuePictures(p, changed);
        // The mixer may have made room since the decoder last looked; the sound that fits goes
        // now, so what the stream holds follows the clock and not the decoder thread's pace.
        const bool soundFull = !OfferPendingSound(p);
        if (!soundFull) p.mSignal.notify_all();
        bool pictureKnown = !p.mHasVideo || p.mDecoderDone || !p.mPictures.empty();
        bool soundKnown = !p.mHasSound || p.mDecoderDone || (p.mSoundStarted && p.mSoundQueuedUs >= soundUntilUs);
        // Judged afresh: the decoder's own flags are only as new as its last look.
        const bool picturesFull = p.mPictures.size() >= kMaxQueuedPictures || p.mQueuedBytes >= kMaxQueuedPictureBytes;
        bool stuck = soundFull || (picturesFull && !soundKnown);
        if ((pictureKnown && soundKnown) || stuck) return;
        p.mSignal.wait(lock);
    }
}

// The virtual clock's wait before the end is judged: until the decoder has ended, or has
// something queued, or cannot go on before the mixer takes sound. The caller holds the lock.
void WaitForEndKnown(MoviePlayer& p, std::unique_lock<std::mutex>& lock) {
    for (;;) {
        const bool soundFull = !OfferPendingSound(p);
        if (!soundFull) p.mSignal.notify_all();
        if (p.mDecoderDone || soundFull || !p.mPictures.empty()) return;
        p.mSignal.wait(lock);
    }
}

// How far ahead of the clock the stream must hold sound, so the mixer never runs dry before
// the next frame looks again: one frame period and a little more.
int64_t SoundLeadUs() { return (1000000 / std::max(g_FrameRate, 1)) + 25000; }

void StartStream(MoviePlayer& p) {
    if (p.mStream == audio::kNoBuffer || p.mPlaying) return;
    CatchUpSound();
    p.mPlaying = audio::PlayLooping(p.mStream);
}

void StopStream(MoviePlayer& p) {
    if (p.mStream == audio::kNoBuffer || !p.mPlaying) return;
    CatchUpSound();
    audio::Stop(p.mStream);
    p.mPlaying = false;
}

// The sound's clock: the movie time of the next frame the mixer plays, while there is sound.
bool SoundClock(MoviePlayer& p, int64_t& timeUs) {
    if (p.mStream == audio::kNoBuffer || os::VirtualClockInUse()) return false;
    uint64_t played = 0;
    uint32_t queued = 0;
    if (!audio::GetStreamProgress(p.mStream, played, queued)) return false;
    std::lock_guard lock(p.mLock);
    if (!p.mSoundStarted || (queued == 0 && p.mPendingSound.empty() && p.mDecoderDone)) return false;
    timeUs = p.mSoundStartUs + FramesToUs(played);
    return true;
}

}  // namespace

void MoviePlayerDeleter::operator()(MoviePlayer* player) const {
    if (player == nullptr) return;
    {
        std::lock_guard lock(player->mLock);
        player->mStopping = true;
    }
    player->mDecoder.Abort();
    player->mSignal.notify_all();
    if (player->mThread.joinable()) player->mThread.join();
    if (player->mStream != audio::kNoBuffer) {
        CatchUpSound();
        audio::ReleaseBuffer(player->mStream);
    }
    delete player;
}

MoviePlayerPtr StartMoviePlayer(MovieSource source, uint32_t nowMs, int32_t volume, int decoderThreads) {
    MoviePlayerPtr player(new MoviePlayer);
    MoviePlayer& p = *player;
    if (!p.mDecoder.Open(std::move(source), decoderThreads)) return nullptr;
    p.mHasVideo = p.mDecoder.HasVideo();
    p.mHasSound = p.mDecoder.HasSound();
    if (p.mHasSound) {
        p.mStream = audio::CreateStream(kStreamFrames);
        if (p.mStream != audio::kNoBuffer) audio::SetVolume(p.mStream, volume);
    }
    p.mLastClockMs = nowMs;
    p.mThread = std::thread(DecoderThread, std::ref(p));
    // The first picture and some sound are there before the clock starts.
    {
        std::unique_lock lock(p.mLock);
        bool changed = false;
        WaitForDecoded(p, lock, 2 * SoundLeadUs(), changed);
        if (changed) ++p.mStats.mShown;
    }
    StartStream(p);
    return player;
}

bool AdvanceMoviePlayer(MoviePlayer& p, uint32_t nowMs) {
    const uint32_t elapsedMs = nowMs - p.mLastClockMs;
    p.mLastClockMs = nowMs;
    int64_t soundTime = 0;
    if (SoundClock(p, soundTime)) p.mTimeUs = std::max(p.mTimeUs, soundTime);
    else if (!p.mHeld) p.mTimeUs += int64_t{elapsedMs} * 1000;
    const bool virtualClock = os::VirtualClockInUse() && !p.mHeld;
    if (virtualClock) CatchUpSound();
    std::unique_lock lock(p.mLock);
    bool changed = false;
    if (virtualClock) WaitForDecoded(p, lock, p.mTimeUs + SoundLeadUs(), changed);
    else TakeDuePictures(p, changed);
    if (changed) ++p.mStats.mShown;
    return changed;
}

void HoldMoviePlayer(MoviePlayer& p, bool held, uint32_t nowMs) {
    if (held == p.mHeld) return;
    // The time up to the hold counts; the time held does not.
    int64_t soundTime = 0;
    if (held && !SoundClock(p, soundTime)) p.mTimeUs += int64_t{nowMs - p.mLastClockMs} * 1000;
    p.mLastClockMs = nowMs;
    p.mHeld = held;
    if (held) StopStream(p);
    else StartStream(p);
}

const MoviePicture* CurrentMoviePicture(const MoviePlayer& p) { return p.mHasCurrent ? &p.mCurrent : nullptr; }

bool MoviePlayerEnded(MoviePlayer& p) {
    {
        if (os::VirtualClockInUse() && !p.mHeld) CatchUpSound();
        std::unique_lock lock(p.mLock);
        if (os::VirtualClockInUse() && !p.mHeld) WaitForEndKnown(p, lock);
        if (!p.mDecoderDone || !p.mPictures.empty() || !p.mPendingSound.empty() || p.mTimeUs < p.mVideoEndUs) return false;
    }
    if (p.mStream == audio::kNoBuffer) return true;
    CatchUpSound();
    uint64_t played = 0;
    uint32_t queued = 0;
    return !audio::GetStreamProgress(p.mStream, played, queued) || queued == 0;
}

void SetMoviePlayerVolume(MoviePlayer& p, int32_t volume) {
    if (p.mStream == audio::kNoBuffer) return;
    CatchUpSound();
    audio::SetVolume(p.mStream, volume);
}

int64_t MoviePlayerTimeUs(const MoviePlayer& p) { return p.mTimeUs; }
MoviePlayerStats MoviePlayerStatistics(const MoviePlayer& p) { return p.mStats; }

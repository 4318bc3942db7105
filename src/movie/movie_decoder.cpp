/*
 * Turns the bytes of one movie source into a series of converted pictures and stereo sound pieces.
 * FFmpeg reads the source through two callbacks; Open sets up the container and at most one
 * decoder each for picture and sound, and Next feeds them packets until one converted result is
 * ready. Both streams share a single packet and a single frame, so a frame is converted and
 * released before another is received. At the end of the bytes, on an abort or after too many
 * fruitless packets or errors, the decoders are flushed and hand out what they still hold before
 * the end is reported.
 */
#include "movie/movie_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/pixdesc.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <limits>
#include <mutex>
#include <utility>

#include "platform/audio/audio.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kIoBufferSize = 32768;
// Probing a container reads at most this much and gives up after this long.
constexpr int64_t kProbeBytes = int64_t{5} << 20;
constexpr auto kOpenTime = std::chrono::seconds(15);
// Packets in a row without a picture or sound, and failed decodes in a row, that end a stream.
constexpr int kIdlePacketLimit = 50000;
constexpr int kErrorLimit = 500;
constexpr int kMaxSoundChannels = 16;
constexpr int kMaxSoundRate = 768000;
// 262144 samples; it limits the decoder through max_samples and is checked again on each frame
// before resampling.
constexpr int64_t kMaxSoundFrameSamples = int64_t{1} << 18;
// Used when the stream gives no usable frame rate: 40000 microseconds is the spacing of 25
// pictures a second.
constexpr int64_t kDefaultPictureUs = 40000;
constexpr AVRational kMicroseconds{1, 1000000};

}  // namespace

// Owns all FFmpeg objects of one movie and the source they read. FFmpeg's callbacks hold a raw
// pointer to it, so it must stay at one address while the container is open.
struct MovieDecoderState {
    MovieSource mSource;
    AVIOContext* mIo = nullptr;
    AVFormatContext* mFormat = nullptr;
    AVCodecContext* mVideo = nullptr;
    AVCodecContext* mSound = nullptr;
    int mVideoIndex = -1, mSoundIndex = -1;
    AVPacket* mPacket = nullptr;
    // True while mPacket holds a packet that has been read but not yet taken by its decoder or
    // dropped.
    bool mPacketPending = false;
    AVFrame* mFrame = nullptr;
    SwsContext* mScaler = nullptr;
    SwrContext* mResampler = nullptr;
    // The input the resampler was built for, together with mResamplerLayout; a frame that differs
    // from it forces a new resampler.
    int mResamplerFormat = -1, mResamplerRate = 0;
    AVChannelLayout mResamplerLayout{};
    int64_t mStartUs = 0;
    int64_t mPictureUs = kDefaultPictureUs;
    // Where the next picture or sound is expected to start, used for frames that carry no
    // timestamp.
    int64_t mNextVideoUs = 0, mNextSoundUs = 0;
    // Drained starts as true so that a missing stream counts as finished; opening a decoder sets
    // its flag to false.
    bool mEof = false, mVideoDrained = true, mSoundDrained = true;
    // Both counts go back to 0 with every picture or sound that is converted, so only an unbroken
    // run of failures reaches a limit.
    int mIdlePackets = 0, mErrors = 0;
    std::atomic<bool> mAbort{false};
    Clock::time_point mDeadline = Clock::time_point::max();

    // The order matters: the container is closed while its I/O context still exists, and the
    // source goes last because the callbacks read from it. FFmpeg may have replaced the I/O buffer
    // since it was allocated, so it is freed through mIo->buffer and not through the pointer Open
    // got.
    ~MovieDecoderState() {
        sws_freeContext(mScaler);
        swr_free(&mResampler);
        av_channel_layout_uninit(&mResamplerLayout);
        av_frame_free(&mFrame);
        av_packet_free(&mPacket);
        avcodec_free_context(&mVideo);
        avcodec_free_context(&mSound);
        avformat_close_input(&mFormat);
        if (mIo != nullptr) av_freep(&mIo->buffer);
        avio_context_free(&mIo);
        CloseMovieSource(mSource);
    }
};

namespace {

int ReadBytes(void* opaque, uint8_t* buffer, int size) {
    auto* s = static_cast<MovieDecoderState*>(opaque);
    int64_t got = ReadMovieSource(s->mSource, buffer, size);
    // FFmpeg expects an explicit end code; a plain 0 does not mean end of file to it.
    if (got == 0) return AVERROR_EOF;
    return got < 0 ? AVERROR(EIO) : static_cast<int>(got);
}

// Turns FFmpeg's three seek origins into an absolute position. A size query answers without
// moving, and an unknown origin gives base -1 and is refused. The range is tested before adding,
// so the sum cannot overflow or fall below 0: with base 100, offset -100 leads to 0 while -101 is
// an error.
int64_t SeekBytes(void* opaque, int64_t offset, int whence) {
    auto* s = static_cast<MovieDecoderState*>(opaque);
    whence &= ~AVSEEK_FORCE;
    if (whence == AVSEEK_SIZE) return s->mSource.mSize;
    int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? s->mSource.mPosition : whence == SEEK_END ? s->mSource.mSize : -1;
    if (base < 0 || offset > std::numeric_limits<int64_t>::max() - base || offset < -base) return AVERROR(EINVAL);
    return SeekMovieSource(s->mSource, base + offset) ? base + offset : AVERROR(EINVAL);
}

// FFmpeg polls this during blocking work and gives up on 1. The deadline is finite only while Open
// probes the container; afterwards just the abort flag counts.
int Interrupted(void* opaque) {
    auto* s = static_cast<MovieDecoderState*>(opaque);
    return s->mAbort.load(std::memory_order_relaxed) || Clock::now() > s->mDeadline ? 1 : 0;
}

// A container that names other files or addresses (playlists, concatenation lists, references
// inside a movie) gets none of them: a movie plays its own bytes only.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**) { return AVERROR(EPERM); }

// Returns an opened decoder that the caller owns, or null. The limits and the thread count must be
// set before avcodec_open2, and a failed open frees the context, which also sets the pointer to
// null for the return.
AVCodecContext* OpenStreamDecoder(AVStream* stream, int threads) {
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (codec == nullptr) return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (context == nullptr) return nullptr;
    if (avcodec_parameters_to_context(context, stream->codecpar) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    context->pkt_timebase = stream->time_base;
    context->max_pixels = kMaxMoviePixels;
    context->max_samples = kMaxSoundFrameSamples;
    context->thread_count = threads;
    if (avcodec_open2(context, codec, nullptr) < 0) avcodec_free_context(&context);
    return context;
}

// Both the sides and the area are limited: 8192 x 1152 just fits the 9437184 pixels, while 8192 x
// 8192 passes the side test and fails on area.
bool PictureSizeAllowed(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxMovieSide && height <= kMaxMovieSide &&
           static_cast<int64_t>(width) * height <= kMaxMoviePixels;
}

int64_t MicrosecondsOf(int64_t timestamp, AVRational base) { return av_rescale_q(timestamp, base, kMicroseconds); }

void OpenVideo(MovieDecoderState& s, int threads) {
    int index = av_find_best_stream(s.mFormat, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) return;
    AVStream* stream = s.mFormat->streams[index];
    const AVCodecParameters* p = stream->codecpar;
    // A cover picture of a sound file is no movie picture.
    if ((stream->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0) return;
    // A header size of 0 x 0 is let through because the real size may only be known from the
    // frames; ConvertPicture tests each frame again.
    if ((p->width != 0 || p->height != 0) && !PictureSizeAllowed(p->width, p->height)) return;
    s.mVideo = OpenStreamDecoder(stream, threads);
    if (s.mVideo == nullptr) return;
    s.mVideoIndex = index;
    s.mVideoDrained = false;
    AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    // The duration of one picture is the inverse of the rate: 30000/1001 gives 33367 microseconds.
    // The clamp keeps odd rates between a millisecond and a second.
    if (rate.num > 0 && rate.den > 0) s.mPictureUs = std::clamp<int64_t>(av_rescale(1000000, rate.den, rate.num), 1000, 1000000);
}

void OpenSound(MovieDecoderState& s) {
    int index = av_find_best_stream(s.mFormat, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (index < 0) return;
    AVStream* stream = s.mFormat->streams[index];
    const AVCodecParameters* p = stream->codecpar;
    // Channel count and rate are checked here from the header, and once more in PrepareResampler,
    // since frames can differ from it.
    if (p->ch_layout.nb_channels < 1 || p->ch_layout.nb_channels > kMaxSoundChannels || p->sample_rate < 1 ||
        p->sample_rate > kMaxSoundRate)
        return;
    s.mSound = OpenStreamDecoder(stream, 1);
    if (s.mSound == nullptr) return;
    s.mSoundIndex = index;
    s.mSoundDrained = false;
}

// The decoders get their last packet: what they still hold comes out, then their end.
void StartFlush(MovieDecoderState& s) {
    // A second flush does nothing, so callers need not know whether one has begun.
    if (s.mEof) return;
    s.mEof = true;
    if (s.mPacketPending) av_packet_unref(s.mPacket);
    s.mPacketPending = false;
    // A decoder that refuses the flush is marked drained at once, otherwise Next would go on
    // waiting for its end.
    if (s.mVideo != nullptr && !s.mVideoDrained && avcodec_send_packet(s.mVideo, nullptr) < 0) s.mVideoDrained = true;
    if (s.mSound != nullptr && !s.mSoundDrained && avcodec_send_packet(s.mSound, nullptr) < 0) s.mSoundDrained = true;
}

// avcodec_receive_frame on one decoder: true with a frame in s.mFrame.
bool ReceiveFrame(MovieDecoderState& s, AVCodecContext* context, bool& drained) {
    int r = avcodec_receive_frame(context, s.mFrame);
    if (r == 0) return true;
    // After the last packet a decoder that wants more has nothing left.
    if (r == AVERROR_EOF || (r == AVERROR(EAGAIN) && s.mEof)) drained = true;
    else if (r != AVERROR(EAGAIN) && ++s.mErrors > kErrorLimit) StartFlush(s);
    return false;
}

// Gives the scaler the frame's own colour matrix and value range, with full range for the output.
// It must follow the creation of the scaler, whose current settings it reads and partly keeps. RGB
// input has no such matrix and is left alone.
void SetColourDetails(MovieDecoderState& s, const AVFrame& frame) {
    int* inTable = nullptr;
    int* outTable = nullptr;
    int inFull = 0, outFull = 0, brightness = 0, contrast = 0, saturation = 0;
    if (sws_getColorspaceDetails(s.mScaler, &inTable, &inFull, &outTable, &outFull, &brightness, &contrast,
                                 &saturation) < 0)
        return;
    const AVPixFmtDescriptor* descriptor = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(frame.format));
    if (descriptor == nullptr || (descriptor->flags & AV_PIX_FMT_FLAG_RGB) != 0) return;
    int space = frame.colorspace != AVCOL_SPC_UNSPECIFIED ? frame.colorspace : SWS_CS_DEFAULT;
    bool full = frame.color_range == AVCOL_RANGE_JPEG || inFull != 0;
    sws_setColorspaceDetails(s.mScaler, sws_getCoefficients(space), full ? 1 : 0, outTable, 1, brightness, contrast,
                             saturation);
}

bool ConvertPicture(MovieDecoderState& s, MoviePicture& picture) {
    AVFrame& frame = *s.mFrame;
    const int width = frame.width, height = frame.height;
    if (!PictureSizeAllowed(width, height)) return false;
    // The cached context is reused while size and format stay the same and replaced when they
    // change, so a stream may change its picture size midway.
    s.mScaler = sws_getCachedContext(s.mScaler, width, height, static_cast<AVPixelFormat>(frame.format), width, height,
                                     AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (s.mScaler == nullptr) return false;
    SetColourDetails(s, frame);
    const size_t pitch = static_cast<size_t>(width) * 4;
    // For 640 x 480 the pitch is 2560 and the buffer 2560 x 481 + 4 = 1231364 bytes. A reused
    // vector keeps old bytes, so the spare 2564 at the end are cleared each time.
    picture.mPixels.resize(pitch * (static_cast<size_t>(height) + 1) + 4);
    std::memset(picture.mPixels.data() + pitch * static_cast<size_t>(height), 0, pitch + 4);
    uint8_t* planes[4] = {picture.mPixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {static_cast<int>(pitch), 0, 0, 0};
    if (sws_scale(s.mScaler, frame.data, frame.linesize, 0, height, planes, strides) != height) return false;
    picture.mWidth = width;
    picture.mHeight = height;
    const AVStream* stream = s.mFormat->streams[s.mVideoIndex];
    // Timestamps count from the container's start time, which is subtracted so that the movie
    // begins at 0; without a timestamp the picture follows directly on the previous one.
    int64_t at = frame.best_effort_timestamp != AV_NOPTS_VALUE
                     ? MicrosecondsOf(frame.best_effort_timestamp, stream->time_base) - s.mStartUs
                     : s.mNextVideoUs;
    int64_t duration = frame.pkt_duration > 0 ? MicrosecondsOf(frame.pkt_duration, stream->time_base) : s.mPictureUs;
    picture.mTimeUs = std::max<int64_t>(at, 0);
    picture.mDurationUs = std::clamp<int64_t>(duration, 1000, 1000000);
    s.mNextVideoUs = picture.mTimeUs + picture.mDurationUs;
    return true;
}

// Keeps the current resampler when format, rate and channel layout match the frame, and otherwise
// builds a new one. A layout without a channel order is first replaced by the default for its
// channel count, so the comparison works on the layout really used.
bool PrepareResampler(MovieDecoderState& s, const AVFrame& frame) {
    AVChannelLayout layout{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) av_channel_layout_default(&layout, frame.ch_layout.nb_channels);
    else if (av_channel_layout_copy(&layout, &frame.ch_layout) < 0) return false;
    if (s.mResampler != nullptr && s.mResamplerFormat == frame.format && s.mResamplerRate == frame.sample_rate &&
        av_channel_layout_compare(&layout, &s.mResamplerLayout) == 0) {
        av_channel_layout_uninit(&layout);
        return true;
    }
    swr_free(&s.mResampler);
    av_channel_layout_uninit(&s.mResamplerLayout);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    bool ok = frame.sample_rate > 0 && frame.sample_rate <= kMaxSoundRate && layout.nb_channels >= 1 &&
              layout.nb_channels <= kMaxSoundChannels &&
              swr_alloc_set_opts2(&s.mResampler, &stereo, AV_SAMPLE_FMT_S16, audio::kDeviceRate, &layout,
                                  static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr) >= 0 &&
              swr_init(s.mResampler) >= 0;
    if (!ok) {
        swr_free(&s.mResampler);
        av_channel_layout_uninit(&layout);
        return false;
    }
    // The plain copy hands the layout's ownership to the state, which is why the local one is not
    // released on this path.
    s.mResamplerLayout = layout;
    s.mResamplerFormat = frame.format;
    s.mResamplerRate = frame.sample_rate;
    return true;
}

bool ConvertSound(MovieDecoderState& s, MovieSound& sound) {
    const AVFrame& frame = *s.mFrame;
    if (frame.nb_samples <= 0 || frame.nb_samples > kMaxSoundFrameSamples || !PrepareResampler(s, frame)) return false;
    // The delay has to be read before converting, because the conversion changes it. The first
    // frame put out belongs to input the resampler still held, so the piece starts earlier than
    // the frame's timestamp by that delay: 48 frames at a rate of 48000 would be 1000
    // microseconds.
    const int64_t delay = swr_get_delay(s.mResampler, audio::kDeviceRate);
    // An upper bound for the output; the buffer is cut to the count really produced after the
    // conversion. Each stereo frame takes two values.
    const int capacity = swr_get_out_samples(s.mResampler, frame.nb_samples);
    if (capacity <= 0) return false;
    sound.mFrames.resize(static_cast<size_t>(capacity) * 2);
    uint8_t* out[1] = {reinterpret_cast<uint8_t*>(sound.mFrames.data())};
    int got = swr_convert(s.mResampler, out, capacity, const_cast<const uint8_t**>(frame.extended_data), frame.nb_samples);
    // No output is not fatal: the caller moves on to the next frame.
    if (got <= 0) return false;
    sound.mFrames.resize(static_cast<size_t>(got) * 2);
    const AVStream* stream = s.mFormat->streams[s.mSoundIndex];
    int64_t at = frame.best_effort_timestamp != AV_NOPTS_VALUE
                     ? MicrosecondsOf(frame.best_effort_timestamp, stream->time_base) - s.mStartUs -
                           delay * 1000000 / audio::kDeviceRate
                     : s.mNextSoundUs;
    sound.mTimeUs = std::max<int64_t>(at, 0);
    s.mNextSoundUs = sound.mTimeUs + int64_t{got} * 1000000 / audio::kDeviceRate;
    return true;
}

}  // namespace

MovieDecoder::MovieDecoder() : mState(std::make_unique<MovieDecoderState>()) {}
MovieDecoder::~MovieDecoder() = default;

bool MovieDecoder::Open(MovieSource source, int threads) {
    // What FFmpeg says about damaged data is no report of the engine's.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    MovieDecoderState& s = *mState;
    s.mSource = std::move(source);
    auto* buffer = static_cast<uint8_t*>(av_malloc(kIoBufferSize));
    if (buffer == nullptr) return false;
    // From here the I/O context owns the buffer; only when its creation fails must the buffer be
    // freed by hand. The null between the callbacks means there is no writing.
    s.mIo = avio_alloc_context(buffer, kIoBufferSize, 0, &s, ReadBytes, nullptr, SeekBytes);
    if (s.mIo == nullptr) {
        av_free(buffer);
        return false;
    }
    s.mFormat = avformat_alloc_context();
    if (s.mFormat == nullptr) return false;
    s.mFormat->pb = s.mIo;
    // Marks the I/O context as supplied by the caller, so closing the container does not close it
    // as well.
    s.mFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
    s.mFormat->interrupt_callback = {Interrupted, &s};
    s.mFormat->io_open = RefuseNestedOpen;
    s.mFormat->probesize = kProbeBytes;
    s.mFormat->max_streams = 64;
    // The deadline covers both opening and the stream probe, and is lifted afterwards so that
    // playback can last longer than it.
    s.mDeadline = Clock::now() + kOpenTime;
    // On failure the context is freed and set to null; the I/O context stays ours.
    if (avformat_open_input(&s.mFormat, "", nullptr, nullptr) < 0) return false;
    // Stream parameters that the probe could not settle are taken from the first frames.
    avformat_find_stream_info(s.mFormat, nullptr);
    s.mDeadline = Clock::time_point::max();
    // FFmpeg gives the container's start time in microseconds already, so it needs no rescaling.
    s.mStartUs = s.mFormat->start_time != AV_NOPTS_VALUE ? s.mFormat->start_time : 0;
    OpenVideo(s, threads);
    OpenSound(s);
    if (s.mVideo == nullptr && s.mSound == nullptr) return false;
    s.mPacket = av_packet_alloc();
    s.mFrame = av_frame_alloc();
    return s.mPacket != nullptr && s.mFrame != nullptr;
}

bool MovieDecoder::HasVideo() const { return mState->mVideo != nullptr; }
bool MovieDecoder::HasSound() const { return mState->mSound != nullptr; }
int32_t MovieDecoder::Width() const { return mState->mVideo != nullptr ? mState->mVideo->width : 0; }
int32_t MovieDecoder::Height() const { return mState->mVideo != nullptr ? mState->mVideo->height : 0; }

// The flag carries no other data with it, so relaxed order is enough between the two threads.
void MovieDecoder::Abort() { mState->mAbort.store(true, std::memory_order_relaxed); }

// Each round first takes finished frames, picture before sound, and only when neither decoder
// yields one does it read or resend a packet. Frames that fail conversion are skipped.
MovieOutput MovieDecoder::Next(MoviePicture& picture, MovieSound& sound) {
    MovieDecoderState& s = *mState;
    // After an Open that failed before these were allocated, the movie simply ends.
    if (s.mPacket == nullptr || s.mFrame == nullptr) return MovieOutput::End;
    for (;;) {
        if (s.mVideo != nullptr && !s.mVideoDrained && ReceiveFrame(s, s.mVideo, s.mVideoDrained)) {
            bool converted = ConvertPicture(s, picture);
            av_frame_unref(s.mFrame);
            if (converted) {
                s.mIdlePackets = s.mErrors = 0;
                return MovieOutput::Picture;
            }
            continue;
        }
        if (s.mSound != nullptr && !s.mSoundDrained && ReceiveFrame(s, s.mSound, s.mSoundDrained)) {
            bool converted = ConvertSound(s, sound);
            av_frame_unref(s.mFrame);
            if (converted) {
                s.mIdlePackets = s.mErrors = 0;
                return MovieOutput::Sound;
            }
            continue;
        }
        if (s.mVideoDrained && s.mSoundDrained) return MovieOutput::End;
        // Errors after the flush do not mark a decoder as drained, so the idle count is what stops
        // the loop in that case.
        if (s.mEof) {
            // Both decoders answered that they want more although they have had their last
            // packet: nothing more comes.
            if (++s.mIdlePackets > kIdlePacketLimit) return MovieOutput::End;
            continue;
        }
        // An abort also goes through the flush, so pictures and sound still held by the decoders
        // can come out before the end.
        if (++s.mIdlePackets > kIdlePacketLimit || s.mAbort.load(std::memory_order_relaxed)) {
            StartFlush(s);
            continue;
        }
        if (!s.mPacketPending) {
            if (av_read_frame(s.mFormat, s.mPacket) < 0) {
                StartFlush(s);
                continue;
            }
            s.mPacketPending = true;
        }
        const int index = s.mPacket->stream_index;
        // Packets of other streams, or of a decoder that is already drained, find no context and
        // are dropped below.
        AVCodecContext* context = index == s.mVideoIndex && !s.mVideoDrained   ? s.mVideo
                                  : index == s.mSoundIndex && !s.mSoundDrained ? s.mSound
                                                                               : nullptr;
        if (context != nullptr) {
            int r = avcodec_send_packet(context, s.mPacket);
            // A decoder with frames to give takes the packet once they are out.
            if (r == AVERROR(EAGAIN)) continue;
            // One bad packet is dropped and decoding goes on; the flush comes when the error count
            // passes 500 without a good result in between.
            if (r < 0 && ++s.mErrors > kErrorLimit) StartFlush(s);
        }
        // The flush may already have released the packet, hence the test.
        if (s.mPacketPending) av_packet_unref(s.mPacket);
        s.mPacketPending = false;
    }
}

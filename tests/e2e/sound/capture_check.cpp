// capture_check: compares the engine's captured sound with what a sound case played. Every file
// is raw 16-bit little-endian samples with two interleaved channels at 44 100 frames a second
// (the capture as sox writes it raw, references from sox and oggdec -R).
//
//   capture_check segments CAPTURE REFERENCE FROM:TO...
//       silence, then the reference's pieces FROM..TO (ms) one after another, then silence
//   capture_check delay CAPTURE REFERENCE MS
//       the reference's left channel on the left, its right channel on the right MS later
//   capture_check fade CAPTURE MS
//       the same sound on both sides, the left at full volume, the right fading in over MS by
//       the step rule (volume t * ((256 << 10) / MS) / 1024 at t ms, an amplitude of
//       (volume / 256)^2), then equal to the left
//   capture_check pan CAPTURE
//       a sound only on the left, then one only on the right, never both sides at once
//   capture_check span CAPTURE FRAMES TOLERANCE
//       the sound lasts FRAMES frames, give or take TOLERANCE
//   capture_check resume CAPTURE REFERENCE MIN_MS MAX_MS
//       the reference up to a pause, silence for MIN_MS..MAX_MS, then the reference again from
//       the millisecond the pause had reached, to its end
//
// Exit code 0 when the capture is as described, 1 with what differs on standard error.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int64_t kRate = 44100;

int64_t FramesOf(int64_t ms) { return ms * kRate / 1000; }

struct Sound {
    std::vector<int16_t> mSamples;
    int64_t Frames() const { return static_cast<int64_t>(mSamples.size() / 2); }
    int Left(int64_t f) const { return mSamples[static_cast<size_t>(2 * f)]; }
    int Right(int64_t f) const { return mSamples[static_cast<size_t>(2 * f + 1)]; }
    bool Silent(int64_t f) const { return Left(f) == 0 && Right(f) == 0; }
};

std::optional<Sound> ReadRaw(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Sound sound;
    sound.mSamples.resize(bytes.size() / 4 * 2);
    for (size_t i = 0; i < sound.mSamples.size(); ++i)
        sound.mSamples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    return sound;
}

bool Fail(const std::string& what) {
    std::fprintf(stderr, "capture_check: %s\n", what.c_str());
    return false;
}

// The first frame from `from` on that is not silent (one side when `side` is 0 or 1), or -1.
int64_t FirstSounding(const Sound& s, int64_t from = 0, int side = -1) {
    for (int64_t f = std::max<int64_t>(from, 0); f < s.Frames(); ++f) {
        bool sounding = side == 0 ? s.Left(f) != 0 : side == 1 ? s.Right(f) != 0 : !s.Silent(f);
        if (sounding) return f;
    }
    return -1;
}

int64_t LastSounding(const Sound& s) {
    for (int64_t f = s.Frames() - 1; f >= 0; --f)
        if (!s.Silent(f)) return f;
    return -1;
}

// The capture from `at` holds `expected` frame for frame, and is silent before `from` and
// after it to the end.
bool HoldsAt(const Sound& capture, int64_t from, int64_t at, const Sound& expected) {
    if (at < from) return Fail("the sound starts before it could (frame " + std::to_string(at) + ")");
    if (capture.Frames() < at + expected.Frames())
        return Fail("the capture ends at frame " + std::to_string(capture.Frames()) + ", before the sound does");
    for (int64_t f = from; f < at; ++f)
        if (!capture.Silent(f)) return Fail("sound before the start, frame " + std::to_string(f));
    for (int64_t i = 0; i < expected.Frames(); ++i)
        if (capture.Left(at + i) != expected.Left(i) || capture.Right(at + i) != expected.Right(i))
            return Fail("frame " + std::to_string(i) + " of the sound differs (capture frame " + std::to_string(at + i) + ": " +
                        std::to_string(capture.Left(at + i)) + " " + std::to_string(capture.Right(at + i)) + ", expected " +
                        std::to_string(expected.Left(i)) + " " + std::to_string(expected.Right(i)) + ")");
    for (int64_t f = at + expected.Frames(); f < capture.Frames(); ++f)
        if (!capture.Silent(f)) return Fail("sound after the end, " + std::to_string(f - at - expected.Frames()) + " frames later");
    return true;
}

// The capture holds `expected` once, placed where their first sounding frames meet.
bool HoldsOnce(const Sound& capture, const Sound& expected) {
    int64_t first = FirstSounding(capture), firstExpected = FirstSounding(expected);
    if (first < 0) return Fail("the capture is silent");
    if (firstExpected < 0) return Fail("the expected sound is silent");
    return HoldsAt(capture, 0, first - firstExpected, expected);
}

Sound Slice(const Sound& s, int64_t from, int64_t to) {
    Sound out;
    from = std::clamp<int64_t>(from, 0, s.Frames());
    to = std::clamp<int64_t>(to, from, s.Frames());
    out.mSamples.assign(s.mSamples.begin() + 2 * from, s.mSamples.begin() + 2 * to);
    return out;
}

bool Segments(const Sound& capture, const Sound& reference, const std::vector<std::string>& pieces) {
    Sound expected;
    for (const std::string& piece : pieces) {
        size_t colon = piece.find(':');
        if (colon == std::string::npos) return Fail("a piece is FROM:TO in ms, not " + piece);
        Sound part = Slice(reference, FramesOf(std::stoll(piece.substr(0, colon))), FramesOf(std::stoll(piece.substr(colon + 1))));
        expected.mSamples.insert(expected.mSamples.end(), part.mSamples.begin(), part.mSamples.end());
    }
    return HoldsOnce(capture, expected);
}

bool Delay(const Sound& capture, const Sound& reference, int64_t ms) {
    int64_t first = FirstSounding(capture, 0, 0), firstReference = FirstSounding(reference, 0, 0);
    if (first < 0 || firstReference < 0) return Fail("no sound on the left");
    int64_t start = first - firstReference, delay = FramesOf(ms);
    auto at = [&](int64_t f, bool right) {
        int64_t i = f - start - (right ? delay : 0);
        return i >= 0 && i < reference.Frames() ? (right ? reference.Right(i) : reference.Left(i)) : 0;
    };
    if (capture.Frames() < start + delay + reference.Frames()) return Fail("the capture ends before the delayed sound does");
    for (int64_t f = 0; f < capture.Frames(); ++f)
        if (capture.Left(f) != at(f, false) || capture.Right(f) != at(f, true))
            return Fail("frame " + std::to_string(f - start) + " after the start differs: " + std::to_string(capture.Left(f)) +
                        " " + std::to_string(capture.Right(f)) + ", expected " + std::to_string(at(f, false)) + " " +
                        std::to_string(at(f, true)));
    return true;
}

int Peak(const Sound& s, int64_t from, int64_t frames, bool right) {
    int peak = 0;
    for (int64_t f = from; f < std::min(from + frames, s.Frames()); ++f) peak = std::max(peak, std::abs(right ? s.Right(f) : s.Left(f)));
    return peak;
}

bool Fade(const Sound& capture, int64_t ms) {
    int64_t start = FirstSounding(capture, 0, 0);
    if (start < 0) return Fail("no sound on the left");
    int64_t step = (int64_t{256} << 10) / ms;
    auto gain = [&](int64_t t) {
        double v = static_cast<double>(std::clamp<int64_t>(t * step / 1024, 0, 256)) / 256.0;
        return v * v;
    };
    // The volume moves every few milliseconds and each change glides in, so the level at t lies
    // between the volumes a little before and a little after it.
    for (int64_t t = 50; t < ms; t += 50) {
        int64_t at = start + FramesOf(t);
        double full = Peak(capture, at, 45, false), level = Peak(capture, at, 45, true);
        double low = full * gain(t - 15) - 0.01 * full, high = full * gain(t + 5) + 0.01 * full;
        if (full < 1000) return Fail("the left side is quiet at " + std::to_string(t) + " ms");
        if (level < low || level > high)
            return Fail("at " + std::to_string(t) + " ms the fading side peaks at " + std::to_string(level) + ", not within " +
                        std::to_string(low) + " .. " + std::to_string(high));
    }
    int64_t end = LastSounding(capture);
    if (end < start + FramesOf(ms + 500)) return Fail("the sound ends before the fade is long over");
    for (int64_t f = start + FramesOf(ms + 50); f <= end; ++f)
        if (capture.Left(f) != capture.Right(f)) return Fail("after the fade the sides differ at frame " + std::to_string(f - start));
    return true;
}

bool Pan(const Sound& capture) {
    int64_t leftOnly = 0, rightOnly = 0, lastLeft = -1, firstRight = -1;
    for (int64_t f = 0; f < capture.Frames(); ++f) {
        int l = capture.Left(f), r = capture.Right(f);
        if (l != 0 && r != 0) return Fail("both sides sound at frame " + std::to_string(f));
        if (std::abs(l) > 10000) ++leftOnly, lastLeft = f;
        if (std::abs(r) > 10000) {
            ++rightOnly;
            if (firstRight < 0) firstRight = f;
        }
    }
    if (leftOnly < FramesOf(100) || rightOnly < FramesOf(100))
        return Fail("loud frames: " + std::to_string(leftOnly) + " on the left, " + std::to_string(rightOnly) + " on the right");
    if (lastLeft > firstRight) return Fail("the right side sounds before the left one has ended");
    return true;
}

bool Span(const Sound& capture, int64_t frames, int64_t tolerance) {
    int64_t first = FirstSounding(capture), last = LastSounding(capture);
    if (first < 0) return Fail("the capture is silent");
    int64_t length = last - first + 1;
    if (std::abs(length - frames) > tolerance)
        return Fail("the sound lasts " + std::to_string(length) + " frames, not " + std::to_string(frames));
    return true;
}

bool Resume(const Sound& capture, const Sound& reference, int64_t minMs, int64_t maxMs) {
    int64_t first = FirstSounding(capture), firstReference = FirstSounding(reference);
    if (first < 0 || firstReference < 0) return Fail("no sound");
    int64_t start = first - firstReference, paused = 0;
    while (paused < reference.Frames() && start + paused < capture.Frames() && capture.Left(start + paused) == reference.Left(paused) &&
           capture.Right(start + paused) == reference.Right(paused))
        ++paused;
    if (paused == reference.Frames()) return Fail("the sound played through without a pause");
    // Resuming starts again at the whole millisecond the pause had reached.
    int64_t from = FramesOf(paused * 1000 / kRate);
    int64_t again = FirstSounding(capture, start + paused), firstAgain = FirstSounding(reference, from);
    if (again < 0 || firstAgain < 0) return Fail("the sound never resumed");
    int64_t resumed = again - (firstAgain - from);
    int64_t pauseMs = (resumed - start - paused) * 1000 / kRate;
    std::fprintf(stderr, "capture_check: paused after %lld frames for %lld ms, resumed from frame %lld\n",
                 static_cast<long long>(paused), static_cast<long long>(pauseMs), static_cast<long long>(from));
    if (pauseMs < minMs || pauseMs > maxMs) return Fail("the pause lasted " + std::to_string(pauseMs) + " ms");
    return HoldsAt(capture, start + paused, resumed, Slice(reference, from, reference.Frames()));
}

int Usage() {
    std::fprintf(stderr, "usage: capture_check segments|delay|fade|pan|span|resume CAPTURE [ARGS...]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    std::string mode = argv[1];
    std::vector<std::string> args(argv + 3, argv + argc);
    std::optional<Sound> capture = ReadRaw(argv[2]);
    if (!capture) {
        Fail(std::string("cannot read ") + argv[2]);
        return 1;
    }
    auto number = [&](size_t i) { return std::stoll(args.at(i)); };
    auto reference = [&]() {
        std::optional<Sound> r = ReadRaw(args.at(0));
        if (!r) Fail("cannot read " + args.at(0));
        return r;
    };
    bool ok = false;
    try {
        if (mode == "segments" || mode == "delay" || mode == "resume") {
            std::optional<Sound> r = reference();
            if (!r) return 1;
            if (mode == "segments") ok = Segments(*capture, *r, std::vector<std::string>(args.begin() + 1, args.end()));
            else if (mode == "delay") ok = Delay(*capture, *r, number(1));
            else ok = Resume(*capture, *r, number(1), number(2));
        } else if (mode == "fade") {
            ok = Fade(*capture, number(0));
        } else if (mode == "pan") {
            ok = Pan(*capture);
        } else if (mode == "span") {
            ok = Span(*capture, number(0), number(1));
        } else {
            return Usage();
        }
    } catch (const std::exception&) {
        return Usage();
    }
    return ok ? 0 : 1;
}

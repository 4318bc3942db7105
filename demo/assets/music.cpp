/*
 * Computes a looping tune and a short chime as lists of samples, with no recorded sound. Both work
 * the same way: a silent track of fixed length is made, AddTone adds notes to it one by one, and
 * Normalise sets the final loudness. Since tones are summed, Normalise has to come last, and the
 * levels passed to AddTone matter only relative to each other.
 */
#include "music.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
// At 72 beats a minute a beat lasts about 0.83 seconds, so the tune's 32 beats take about 26.7.
constexpr float kBeat = 60.0f / 72.0f;  // seconds

// Note 69 gives 440 Hz and every 12 notes double it, so note 81 gives 880.
float Frequency(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

// Adds a tone that wraps around the end of `track`, so a loop carries the tail of its last notes.
void AddTone(std::vector<float>& track, float start, float length, float frequency, float level, float attack,
             float decay, bool bell) {
    auto first = static_cast<long>(start * kSoundRate);
    // Four decay times after the held length the envelope is down to about 2 % or less, so the cut
    // is hardly heard.
    auto count = static_cast<long>((length + decay * 4.0f) * kSoundRate);
    auto size = static_cast<long>(track.size());
    for (long i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kSoundRate;
        float envelope = std::min(1.0f, t / attack);
        if (bell) {
            envelope *= std::exp(-t / decay);
        } else if (t > length) {
            envelope *= std::exp(-(t - length) / decay);
        }
        float phase = kTau * frequency * t;
        // A bell's overtone dies away faster than its base tone. The other voice adds a copy 0.3 %
        // higher, which drifts against the first and makes the sound swell slowly.
        float wave = bell ? std::sin(phase) + 0.25f * std::sin(3.0f * phase) * std::exp(-t * 3.0f)
                          : std::sin(phase) + 0.3f * std::sin(2.0f * phase + 0.7f) + 0.5f * std::sin(phase * 1.003f);
        // The remainder sends samples past the end to the start. The track must not be empty.
        track[static_cast<size_t>((first + i) % size)] += level * envelope * wave;
    }
}

// Scales the loudest sample to peak; a silent track is left alone, which avoids dividing by zero.
void Normalise(std::vector<float>& track, float peak) {
    float highest = 0.0f;
    for (float s : track) highest = std::max(highest, std::abs(s));
    if (highest > 0.0f)
        for (float& s : track) s *= peak / highest;
}

}  // namespace

std::vector<float> ComposeTune() {
    constexpr int kBars = 8;
    std::vector<float> track(static_cast<size_t>(kBars * 4 * kBeat * kSoundRate), 0.0f);
    // Dmaj7, Bm7, Gmaj7, A, Dmaj7, F#m7, Gmaj7, Asus4 as MIDI notes: bass, then the pad.
    const int chords[kBars][5] = {{38, 62, 66, 69, 73}, {35, 62, 66, 69, 71}, {31, 62, 66, 67, 71}, {33, 61, 64, 69, 73},
                                  {38, 62, 66, 69, 73}, {42, 61, 64, 69, 66}, {31, 62, 66, 67, 71}, {33, 62, 64, 69, 74}};
    // The music box: (beat within the tune, note, beats held).
    const float melody[][3] = {{0, 78, 1},   {1, 81, 1},    {2, 83, 2},   {4, 81, 1},  {5, 78, 1},   {6, 76, 2},
                               {8, 74, 1},   {9, 78, 1},    {10, 79, 1},  {11, 83, 1}, {12, 81, 3},  {16, 78, 1},
                               {17, 81, 1},  {18, 85, 1.5}, {19.5f, 83, 0.5f}, {20, 81, 2}, {22, 78, 2},  {24, 79, 1},
                               {25, 83, 1},  {26, 86, 2},   {28, 85, 2},  {30, 81, 2}};
    for (int bar = 0; bar < kBars; ++bar) {
        float start = static_cast<float>(bar * 4) * kBeat;
        AddTone(track, start, kBeat * 1.6f, Frequency(chords[bar][0]), 0.28f, 0.02f, 0.9f, true);
        // The bass returns on the third beat, an octave higher and at half the level.
        AddTone(track, start + 2 * kBeat, kBeat * 1.6f, Frequency(chords[bar][0] + 12), 0.14f, 0.02f, 0.7f, true);
        for (int voice = 1; voice < 5; ++voice)
            AddTone(track, start, 4 * kBeat, Frequency(chords[bar][voice] - 12), 0.06f, 0.8f, 0.9f, false);
    }
    for (const auto& note : melody)
        AddTone(track, note[0] * kBeat, note[2] * kBeat, Frequency(static_cast<int>(note[1])), 0.22f, 0.005f, 1.1f,
                true);
    Normalise(track, 0.6f);
    return track;
}

std::vector<float> ComposeChime() {
    // Long enough that neither tone rings on past the end (and round to the start).
    std::vector<float> track(static_cast<size_t>(0.8f * kSoundRate), 0.0f);
    AddTone(track, 0.0f, 0.1f, Frequency(81), 0.5f, 0.003f, 0.12f, true);
    // Ends at 0.07 + 0.1 + 0.4 = 0.57 seconds, within the track's 0.8.
    AddTone(track, 0.07f, 0.1f, Frequency(88), 0.4f, 0.003f, 0.1f, true);
    Normalise(track, 0.5f);
    return track;
}

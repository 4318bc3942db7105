/*
 * Runs small scripts with SOUND, SOUND_GET and SOUND_DELETE and checks them from three sides: the
 * values SOUND_GET stores in script variables, the error numbers reported, and the samples the
 * headless device captured. A test first provides its sound files, then calls LoadGame and RunFor,
 * and only then reads results. The WAIT times in a script fix when each command runs, so the
 * windows examined in the capture are chosen to match them, counted from kStartMs, and RunFor must
 * cover the sum of the waits.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <mutex>

#include "core/state.h"
#include "resource/media_lookup.h"
#include "resource/memory_files.h"
#include "script/object_tree.h"
#include "script/state.h"
#include "sound_command_fixture.h"

namespace {

// User variables count from 1000 in the order the declarations give them.
constexpr uint32_t kR = 1000;

// SOUND_GET's value arguments by id, 1 first.
constexpr std::array<const char*, 22> kQueryNames = {
    "LOADED", "ENABLED", "PLAYING", "PAUSED",   "VOLUME",   "PAN",   "FREQUENCY", "FILE",
    "KIND",   "START",   "END",     "LOOPS",    "PASSES",   "TIME",  "LENGTH",    "CHANNELS",
    "BITS",   "RATE",    "LEVEL1",  "LEVEL2",   "DECODER",  "LOOP_START"};

// What one file must report: its kind, its decoder and its channels. The length in milliseconds is
// a range, with both ends equal where it has to be exact.
struct QueryCase {
    const char* file;
    int64_t kind, decoder, channels;
    int64_t lengthMin, lengthMax;
};

// SoundCommandTest already is a testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SoundQueryTest : public SoundCommandTest, public testing::WithParamInterface<QueryCase> {};

TEST_P(SoundQueryTest, EveryValueOfALoadedSound) {
    const QueryCase& c = GetParam();
    Provide(c.file);
    std::string body = std::string("SOUND PATH=\"bgm\", FILE=\"") + c.file +
                       "\", LOOPS=2, START=100, LOOP_START=200, END=700, VOLUME=200, PAN=300, FREQUENCY=100\n";
    // Query i is stored in r[i], so VOLUME lands in r[4]. FILE gives a text and goes to `name`
    // instead, which leaves r[7] unused.
    for (size_t i = 0; i < kQueryNames.size(); ++i) {
        std::string target = std::string(kQueryNames[i]) == "FILE" ? "name" : "r[" + std::to_string(i) + "]";
        body += std::string("SOUND_GET PATH=\"bgm\", ") + kQueryNames[i] + "=1, TARGET=" + target + "\n";
    }
    // The first given of the single values decides, whatever its value; of the others the last
    // one given is what the variable keeps.
    body += "SOUND_GET PATH=\"bgm\", PAN=1, VOLUME=0, TARGET=r[22]\n";
    // Both are given with 1, and LENGTH, the later id, must overwrite KIND in r[23].
    body += "SOUND_GET PATH=\"bgm\", KIND=1, LENGTH=1, TARGET=r[23]\n";
    // This command takes a number and a text here and must pass without a report.
    body += "ARGS_ONLY_86 VALUE1=1, TEXT=\"x\"\n";
    LoadGame("var int r[24]\nvar str name", body);
    RunFor(50);
    // The streamed part is evaluated only on failure, when there is a first report to show.
    ASSERT_TRUE(Reports().empty()) << Reports()[0];

    // Finds a value by its query name. An unknown name gives -99, which none of the expected
    // values equals, so a misspelt name fails.
    auto value = [&](const char* name) {
        for (size_t i = 0; i < kQueryNames.size(); ++i)
            if (std::string(kQueryNames[i]) == name) return Int(kR, static_cast<int64_t>(i));
        return int64_t{-99};
    };
    int64_t length = value("LENGTH");
    EXPECT_GE(length, c.lengthMin);
    EXPECT_LE(length, c.lengthMax);
    // FILE and LENGTH are missing here because they are checked on their own, as a text and as a
    // range.
    const std::pair<const char*, int64_t> expected[] = {
        {"LOADED", 1},  {"ENABLED", 1},    {"PLAYING", 0},   {"PAUSED", 0},   {"VOLUME", 200},         {"PAN", 300},
        {"FREQUENCY", 100}, {"KIND", c.kind}, {"START", 100}, {"LOOP_START", 200}, {"END", 700},       {"LOOPS", 2},
        {"PASSES", 0},  {"TIME", 0},       {"CHANNELS", c.channels}, {"BITS", 16}, {"RATE", 44100},
        // Loaded, not yet played: the buffer holds silence.
        {"LEVEL1", 0},  {"LEVEL2", 0},     {"DECODER", c.decoder},
    };
    for (auto [name, v] : expected) EXPECT_EQ(value(name), v) << name;
    // An array takes a single variable number whatever its size, so `name` follows r[24] directly
    // as kR + 1.
    EXPECT_EQ(Text(kR + 1), c.file);
    // The script line writes PAN before VOLUME, so "first" means the order of the ids in
    // kQueryNames, not that of the text. VOLUME=0 still counts as given.
    EXPECT_EQ(Int(kR, 22), 200) << "VOLUME, the first of the single values given";
    EXPECT_EQ(Int(kR, 23), length) << "LENGTH, the last of the run";
}

// The plain WAVE files share kind 2 and decoder 0; the ADPCM file keeps the kind but needs decoder
// 2, and Ogg is 1 for both.
INSTANTIATE_TEST_SUITE_P(Files, SoundQueryTest,
                         testing::Values(QueryCase{"noise.wav", 2, 0, 2, 1000, 1000},
                                         QueryCase{"noise.ogg", 1, 1, 2, 1000, 1000},
                                         QueryCase{"sine.wav", 2, 0, 1, 3000, 3000},
                                         // ADPCM decodes to whole blocks, a little longer than the original.
                                         QueryCase{"ima.wav", 2, 2, 2, 1000, 1020}),
                         [](const testing::TestParamInfo<QueryCase>& param) { return "case" + std::to_string(param.index); });

// The variables start with 5, 2.5, "old" and 7, so the zeros and the empty text prove that
// SOUND_GET writes a value even when its object is missing.
TEST_F(SoundCommandTest, MissingObjectsReadAsEmptyValues) {
    LoadGame("var int n = 5\nvar real x = 2.5\nvar str s = \"old\"\nvar int g = 7",
             "SOUND PATH=\"nothing\", VOLUME=100, PLAY=1\n"
             "SOUND_GET PATH=\"nothing\", VOLUME=1, TARGET=n\n"
             "SOUND_GET PATH=\"nothing\", LENGTH=1, TARGET=x\n"
             "SOUND_GET PATH=\"nothing\", FILE=1, TARGET=s\n"
             "SOUND_GET PATH=\"group/\", ENABLED=1, TARGET=g\n");
    RunFor(20);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Int(kR), 0);
    EXPECT_EQ(Real(kR + 1), 0.0);
    EXPECT_EQ(Text(kR + 2), "");
    EXPECT_EQ(Int(kR + 3), 0);
    // A path without a leading colon is looked up below "S0", so this is where a node would have
    // appeared.
    ObjectNode* folder = FindChild(g_SoundRoot, "S0");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->mChildCount, 0) << "a sound path without a file makes no node";
}

// One script that must fail and the number of the first error it reports.
struct ErrorCase {
    const char* declarations;
    const char* body;
    int32_t number;
};

class SoundCommandErrorTest : public SoundCommandTest, public testing::WithParamInterface<ErrorCase> {};

// noise.wav is provided for every case, so none of them fails merely because the file is missing.
TEST_P(SoundCommandErrorTest, StopsTheRunWithItsNumber) {
    Provide("noise.wav");
    LoadGame(GetParam().declarations, GetParam().body);
    RunFor(50);
    ASSERT_FALSE(Reports().empty());
    EXPECT_EQ(Reports()[0], GetParam().number);
    // The error also asks the engine to quit, which is what ends RunFor before its 50 ms are over.
    EXPECT_TRUE(g_QuitRequested);
}

// "missing/x" is an error because the group above it does not exist, whereas an absent sound
// directly below "S0" just reads as 0. The volume of 257 is one above 256, the full volume.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundCommandErrorTest,
    testing::Values(
        // A file for a group, new or existing.
        ErrorCase{"", "SOUND PATH=\"music/\", FILE=\"noise.wav\"", 101292},
        ErrorCase{"", "SOUND PATH=\"music/\"\nSOUND PATH=\"music/\", FILE=\"noise.wav\"", 101292},
        // A number into a text variable and a text into a number variable.
        ErrorCase{"var str s", "SOUND PATH=\"bgm\", FILE=\"noise.wav\"\nSOUND_GET PATH=\"bgm\", TIME=1, TARGET=s", 101140},
        ErrorCase{"var int n", "SOUND PATH=\"bgm\", FILE=\"noise.wav\"\nSOUND_GET PATH=\"bgm\", FILE=1, TARGET=n", 101140},
        ErrorCase{"", "SOUND PATH=\"a b/c\", FILE=\"noise.wav\"", 100242},
        ErrorCase{"var int n", "SOUND_GET PATH=\"missing/x\", LOADED=1, TARGET=n", 100230},
        ErrorCase{"", "SOUND PATH=\"bgm\", FILE=\"noise.wav\", VOLUME=257", 101000}),
    [](const testing::TestParamInfo<ErrorCase>& param) { return "case" + std::to_string(param.index); });

TEST_F(SoundCommandTest, ANameThatNamesNoSoundKindIsRefused) {
    // Without sound extensions to try, the name stays as written, which is no sound file.
    LoadGame("", "SOUND PATH=\"bgm\", FILE=\"picture.png\"");
    // Set before RunFor, since the script's SOUND command, which looks the name up, runs only
    // there.
    SetMediaPriorities(std::array<uint8_t, 5>{1, 2, 3, 4, 5}, std::array<uint8_t, 2>{0, 0});
    RunFor(20);
    ASSERT_FALSE(Reports().empty());
    EXPECT_EQ(Reports()[0], 100030);
}

TEST_F(SoundCommandTest, WithoutSoundTheCommandDoesNothing) {
    Provide("noise.wav");
    // Overrides the mode SetUp chose, before the script gets to run.
    g_SoundMode = 0;
    LoadGame("var int n = 5", "SOUND PATH=\"bgm\", FILE=\"noise.wav\", PLAY=1\nSOUND_GET PATH=\"bgm\", LOADED=1, TARGET=n");
    RunFor(20);
    EXPECT_TRUE(Reports().empty());
    // SOUND_GET still stores its empty value: n started at 5.
    EXPECT_EQ(Int(kR), 0);
}

// The largest sample of one side (0 left, 1 right) of the capture between two clock times.
int Loudest(const WaveSamples& capture, size_t side, size_t from, size_t to) {
    // `from` and `to` are frame numbers, `to` excluded; an empty range gives 0. Left and right
    // samples alternate, so frame f has them at 2 * f and 2 * f + 1. Widening to int before abs
    // keeps -32768 from overflowing.
    int peak = 0;
    for (size_t f = from; f < to; ++f) peak = std::max(peak, std::abs(static_cast<int>(capture.samples[2 * f + side])));
    return peak;
}

// The old sound is panned fully left and the new one is centred, so the two can be told apart in
// the capture by comparing the sides.
TEST_F(SoundCommandTest, ANewFileStopsThePlayingSoundFirst) {
    Provide("noise.wav");
    Provide("sine.wav");
    LoadGame("var str name",
             "SOUND PATH=\"bgm\", FILE=\"noise.wav\", PLAY=1, PAN=0\n"
             "WAIT TIME=300\n"
             "SOUND PATH=\"bgm\", FILE=\"sine.wav\", PLAY=1\n"
             "SOUND_GET PATH=\"bgm\", FILE=1, TARGET=name\n");
    RunFor(1050);
    EXPECT_EQ(Text(kR), "sine.wav");
    WaveSamples out = Capture();
    // The loops below index the samples directly, so the capture has to reach the last frame they
    // read.
    ASSERT_GE(out.Frames(), FrameAt(kStartMs + 1000));
    // The file changes at 300 ms. The windows end at 250 and begin again at 320, which leaves room
    // for the switch itself.
    size_t before = FrameAt(kStartMs + 250), after = FrameAt(kStartMs + 320), end = FrameAt(kStartMs + 1000);
    EXPECT_GT(Loudest(out, 0, FrameAt(kStartMs), before), 10000) << "the noise plays on the left";
    EXPECT_EQ(Loudest(out, 1, 0, before), 0);
    // The new file plays centred, so anything left of the noise would make the sides differ.
    EXPECT_GT(Loudest(out, 1, after, end), 10000);
    for (size_t f = after; f < end; ++f)
        ASSERT_EQ(out.samples[2 * f], out.samples[2 * f + 1]) << "the old sound still plays at frame " << f;
}

// The second wait of each fade is 1100 ms because the rounded step needs slightly more than the
// 2000 ms asked for: 262144 / 131 is about 2001 ms.
TEST_F(SoundCommandTest, PlayFadesInAndPlayZeroFadesOutAndStops) {
    Provide("sine.wav");
    LoadGame("var int r[6]",
             "SOUND PATH=\"bgm\", FILE=\"sine.wav\", PLAY=1, FADE=2000\n"
             "WAIT TIME=1000\n"
             "SOUND_GET PATH=\"bgm\", VOLUME=1, TARGET=r[0]\n"
             "WAIT TIME=1100\n"
             "SOUND_GET PATH=\"bgm\", VOLUME=1, TARGET=r[1]\n"
             "SOUND PATH=\"bgm\", PLAY=0, FADE=2000\n"
             "WAIT TIME=1000\n"
             "SOUND_GET PATH=\"bgm\", VOLUME=1, TARGET=r[2]\n"
             "SOUND_GET PATH=\"bgm\", PLAYING=1, TARGET=r[3]\n"
             "WAIT TIME=1100\n"
             "SOUND_GET PATH=\"bgm\", PLAYING=1, TARGET=r[4]\n"
             "SOUND_GET PATH=\"bgm\", LOADED=1, TARGET=r[5]\n");
    // The waits add up to 4200 ms, so the last queries run before the time is over.
    RunFor(4400);
    ASSERT_TRUE(Reports().empty());
    // (256 << 10) / 2000 = 131 per ms in 1/1024 volume units: 127 after one second.
    EXPECT_NEAR(Int(kR, 0), 127, 2);
    EXPECT_EQ(Int(kR, 1), 256);
    EXPECT_NEAR(Int(kR, 2), 256 - 127, 2);
    // Halfway through the fade-out the sound still counts as playing; PLAY=0 with a fade does not
    // stop it at once.
    EXPECT_EQ(Int(kR, 3), 1);
    EXPECT_EQ(Int(kR, 4), 0) << "the fade-out stops the sound";
    EXPECT_EQ(Int(kR, 5), 1) << "the file stays named";
}

TEST_F(SoundCommandTest, AVolumeGivenWithPlayIsWhereTheFadeGoes) {
    Provide("sine.wav");
    LoadGame("var int r[3]",
             "SOUND PATH=\"bgm\", FILE=\"sine.wav\", PLAY=1\n"
             "WAIT TIME=100\n"
             "SOUND PATH=\"bgm\", VOLUME=128, PLAY=1, FADE=1000\n"
             "SOUND_GET PATH=\"bgm\", VOLUME=1, TARGET=r[0]\n"
             "WAIT TIME=500\n"
             "SOUND_GET PATH=\"bgm\", VOLUME=1, TARGET=r[1]\n"
             "SOUND PATH=\"bgm\", VOLUME=200\n"
             "SOUND_GET PATH=\"bgm\", VOLUME=1, TARGET=r[2]\n");
    RunFor(700);
    ASSERT_TRUE(Reports().empty());
    EXPECT_EQ(Int(kR, 0), 256) << "the fade starts from where the volume was";
    // (128 - 256) << 10 / 1000 = -131 per ms: 64 down after half a second.
    EXPECT_NEAR(Int(kR, 1), 192, 2);
    // The fade still had half of its 1000 ms to go here, yet the plain volume is read back
    // unchanged.
    EXPECT_EQ(Int(kR, 2), 200) << "without play the volume applies at once";
}

// The group is disabled from 200 to 400 ms. sine.wav lasts 3000 ms, so the silence in between
// cannot be the sound's own end.
TEST_F(SoundCommandTest, DisablingAGroupSilencesItsSoundsAtOnce) {
    Provide("sine.wav");
    LoadGame("",
             "SOUND PATH=\"music/\"\n"
             "SOUND PATH=\"music/a\", FILE=\"sine.wav\", PLAY=1\n"
             "WAIT TIME=200\n"
             "SOUND PATH=\"music/\", ENABLED=0\n"
             "WAIT TIME=200\n"
             "SOUND PATH=\"music/\", ENABLED=1\n");
    RunFor(650);
    ASSERT_TRUE(Reports().empty());
    WaveSamples out = Capture();
    ASSERT_GE(out.Frames(), FrameAt(kStartMs + 600));
    // Turns script times into capture frames. The windows used below keep at least 10 ms before a
    // change and 40 ms after it, so commands and buffered sound have time to take effect.
    auto loudest = [&](uint32_t fromMs, uint32_t toMs) {
        return Loudest(out, 0, FrameAt(kStartMs + fromMs), FrameAt(kStartMs + toMs));
    };
    EXPECT_GT(loudest(50, 190), 10000);
    EXPECT_EQ(loudest(240, 390), 0) << "the group's sounds fall silent";
    EXPECT_GT(loudest(450, 600), 10000) << "and come back with their own volume";
}

// The group's sounds are panned right and "se" left, so the right side alone shows whether
// anything of the group survives. The group goes at 300 ms, "S0" with all the rest at 600 ms; both
// files last longer than that, so silence can only come from the deletions.
TEST_F(SoundCommandTest, DeletingAGroupStopsAndRemovesEverythingBelowIt) {
    Provide("noise.wav");
    Provide("sine.wav");
    LoadGame("var int r[5]",
             "SOUND PATH=\"music/\"\n"
             "SOUND PATH=\"music/a\", FILE=\"noise.wav\", PLAY=1, PAN=512\n"
             "SOUND PATH=\"music/sub/\"\n"
             "SOUND PATH=\"music/sub/b\", FILE=\"sine.wav\", PLAY=1, PAN=512\n"
             "SOUND PATH=\"se\", FILE=\"sine.wav\", PLAY=1, PAN=0\n"
             "WAIT TIME=300\n"
             "SOUND_DELETE PATH=\"music/\"\n"
             "SOUND_GET PATH=\"music/\", ENABLED=1, TARGET=r[0]\n"
             "SOUND_GET PATH=\"se\", PLAYING=1, TARGET=r[1]\n"
             "WAIT TIME=300\n"
             // "S0" itself stays, so its default path still names a folder afterwards.
             "SOUND_DELETE PATH=\":S0/\"\n"
             "SOUND_GET PATH=\"se\", ENABLED=1, TARGET=r[2]\n"
             "SOUND PATH=\"again\", FILE=\"noise.wav\"\n"
             "SOUND_GET PATH=\"again\", LOADED=1, TARGET=r[3]\n");
    RunFor(850);
    ASSERT_TRUE(Reports().empty()) << Reports()[0];
    // Asking for the deleted group is no error: its parent "S0" still exists, so the value reads
    // as 0.
    EXPECT_EQ(Int(kR, 0), 0);
    EXPECT_EQ(Int(kR, 1), 1);
    EXPECT_EQ(Int(kR, 2), 0);
    EXPECT_EQ(Int(kR, 3), 1);
    ObjectNode* folder = FindChild(g_SoundRoot, "S0");
    ASSERT_NE(folder, nullptr);
    // Only the sound made after the second deletion is left; a remaining "se" or "music" would
    // raise the count.
    ASSERT_EQ(folder->mChildCount, 1);
    EXPECT_EQ(folder->mFirstChild->mName, "again");

    WaveSamples out = Capture();
    ASSERT_GE(out.Frames(), FrameAt(kStartMs + 800));
    auto loudest = [&](size_t side, uint32_t fromMs, uint32_t toMs) {
        return Loudest(out, side, FrameAt(kStartMs + fromMs), FrameAt(kStartMs + toMs));
    };
    EXPECT_GT(loudest(1, 50, 250), 10000) << "the group played on the right";
    EXPECT_EQ(loudest(1, 320, 580), 0) << "nothing of the group plays after its deletion";
    EXPECT_GT(loudest(0, 320, 580), 10000) << "the sound beside the group plays on";
    EXPECT_EQ(loudest(0, 620, 800), 0);
}

// Constant waves give the same level wherever the cursor stands, so the results do not hang on
// exact timing. The stereo bytes E8 03 are 0x03E8 = 1000, and 30 F8 are 0xF830 = 63536, which is
// -2000 as a signed 16-bit number.
TEST_F(SoundCommandTest, LevelsAreTheSamplesAtThePlayCursor) {
    // 300 ms each: 16-bit stereo with +1000 left and -2000 right, 8-bit mono at 100.
    AppendMemoryFile(0, "stereo.wav", 0, ConstantWave(2, 16, 22050, {0xE8, 0x03, 0x30, 0xF8}, 6615));
    // 3307 frames at 11025 Hz are just under 300 ms, as long as the stereo file.
    AppendMemoryFile(0, "mono.wav", 0, ConstantWave(1, 8, 11025, {100}, 3307));
    LoadGame("var int r[6]",
             "SOUND PATH=\"a\", FILE=\"stereo.wav\", LOOPS=1, PLAY=1\n"
             "SOUND PATH=\"b\", FILE=\"mono.wav\", LOOPS=1, PLAY=1\n"
             "WAIT TIME=100\n"
             "SOUND_GET PATH=\"a\", LEVEL1=1, TARGET=r[0]\n"
             "SOUND_GET PATH=\"a\", LEVEL2=1, TARGET=r[1]\n"
             "SOUND_GET PATH=\"b\", LEVEL1=1, TARGET=r[2]\n"
             "SOUND_GET PATH=\"b\", LEVEL2=1, TARGET=r[3]\n"
             "WAIT TIME=500\n"
             "SOUND_GET PATH=\"a\", LEVEL1=1, TARGET=r[4]\n"
             "SOUND_GET PATH=\"a\", PLAYING=1, TARGET=r[5]\n");
    RunFor(700);
    ASSERT_TRUE(Reports().empty());
    EXPECT_EQ(Int(kR, 0), 1000);
    // The level has no sign: the right side holds -2000.
    EXPECT_EQ(Int(kR, 1), 2000);
    // 8-bit samples are unsigned with silence at 128, so 100 gives 128 - 100 = 28, not scaled up
    // to 16 bits.
    EXPECT_EQ(Int(kR, 2), 28);
    EXPECT_EQ(Int(kR, 3), 28) << "a mono sound has its one channel on both";
    // Read at 600 ms, after the single pass of 300 ms. The -1 keeps this apart from a sound that
    // is loaded but unplayed, whose level is 0.
    EXPECT_EQ(Int(kR, 4), -1) << "an ended sound has no buffer";
    EXPECT_EQ(Int(kR, 5), 0);
}

// Three passes of 400 ms make 1200 ms of sound. The pause comes at 600 ms and lasts 300 ms; 100 ms
// after the resume 700 ms have been played, so the last wait of 1000 ms outlasts the remaining 500
// ms.
TEST_F(SoundCommandTest, PlayedTimeFollowsPassesAndPauses) {
    Provide("noise.wav");
    LoadGame("var int r[9]",
             "SOUND PATH=\"bgm\", FILE=\"noise.wav\", END=400, LOOPS=3, PLAY=1\n"
             "WAIT TIME=600\n"
             "SOUND_GET PATH=\"bgm\", TIME=1, TARGET=r[0]\n"
             "SOUND_GET PATH=\"bgm\", PASSES=1, TARGET=r[1]\n"
             "SOUND PATH=\"bgm\", PAUSE=1\n"
             "SOUND_GET PATH=\"bgm\", PAUSED=1, TARGET=r[2]\n"
             "SOUND_GET PATH=\"bgm\", TIME=1, TARGET=r[3]\n"
             "WAIT TIME=300\n"
             "SOUND_GET PATH=\"bgm\", TIME=1, TARGET=r[4]\n"
             "SOUND PATH=\"bgm\", PAUSE=0\n"
             "SOUND_GET PATH=\"bgm\", PAUSED=1, TARGET=r[5]\n"
             "WAIT TIME=100\n"
             "SOUND_GET PATH=\"bgm\", TIME=1, TARGET=r[6]\n"
             "WAIT TIME=1000\n"
             "SOUND_GET PATH=\"bgm\", PLAYING=1, TARGET=r[7]\n"
             "SOUND_GET PATH=\"bgm\", PASSES=1, TARGET=r[8]\n");
    RunFor(2200);
    ASSERT_TRUE(Reports().empty());
    // TIME counts within the current pass: 600 - 400 = 200. The tolerance of 10 ms is two frames.
    EXPECT_NEAR(Int(kR, 0), 200, 10) << "600 ms into passes of 400 ms";
    EXPECT_EQ(Int(kR, 1), 1);
    EXPECT_EQ(Int(kR, 2), 1);
    // Compared with the time read right after the pause, so the exact position at which it took
    // hold does not matter.
    EXPECT_EQ(Int(kR, 4), Int(kR, 3)) << "a paused sound keeps its time";
    EXPECT_EQ(Int(kR, 5), 0);
    EXPECT_NEAR(Int(kR, 6), Int(kR, 4) + 100, 10);
    EXPECT_EQ(Int(kR, 7), 0) << "three passes end the sound";
    // The count of finished passes goes back to 0 once the sound has ended; it does not stay at 3.
    EXPECT_EQ(Int(kR, 8), 0);
}

}  // namespace

#include <gtest/gtest.h>
#include <fstream>
#include <utility>

#include "audio_test_support.h"
#include "movie/movie_player.h"
#include "movie_clips.h"

namespace {

// The player on the virtual clock with the headless sound device, as the engine runs in tests.
class MoviePlayerTest : public HeadlessAudioTest {
protected:
    MoviePlayerPtr Start(const char* clip, int32_t volume = 0) {
        MovieSource source;
        EXPECT_TRUE(OpenMovieFile(ClipPath(clip), source));
        return StartMoviePlayer(std::move(source), os::ClockMs(), volume, 1);
    }
    // One engine frame of `ms`: the clock moves, the device mixes up to it, the player follows.
    bool Frame(MoviePlayer& player, uint32_t ms) {
        os::AdvanceVirtualClock(ms);
        audio::HeadlessAdvanceTo(os::ClockMs());
        return AdvanceMoviePlayer(player, os::ClockMs());
    }
};

// Each frame shows the picture due at the engine clock; every picture is shown once at 50
// frames a second, and the movie ends when its last picture has had its time.
TEST_F(MoviePlayerTest, FollowsTheVirtualClockPictureByPicture) {
    MoviePlayerPtr player = Start("mpeg1.mpg");
    ASSERT_TRUE(player);
    ASSERT_NE(CurrentMoviePicture(*player), nullptr) << "the first picture is there at the start";
    const int64_t first = CurrentMoviePicture(*player)->mTimeUs;
    int frames = 0;
    while (!MoviePlayerEnded(*player) && frames < 500) {
        Frame(*player, 20);
        ++frames;
        const MoviePicture* picture = CurrentMoviePicture(*player);
        ASSERT_NE(picture, nullptr);
        const int64_t due = first + (MoviePlayerTimeUs(*player) - first) / 40000 * 40000;
        ASSERT_EQ(picture->mTimeUs, std::min<int64_t>(due, first + 49 * 40000)) << "frame " << frames;
    }
    EXPECT_NEAR(frames, 100, 2) << "two seconds at 20 ms a frame, and the tail of the sound";
    EXPECT_EQ(MoviePlayerStatistics(*player).mShown, 50u);
    EXPECT_EQ(MoviePlayerStatistics(*player).mDropped, 0u);
}

TEST_F(MoviePlayerTest, LateFramesDropThePicturesTheyMissed) {
    MoviePlayerPtr player = Start("clip.mp4");
    ASSERT_TRUE(player);
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(Frame(*player, 100));
    // Every 100 ms shows one picture of the two and a half that were due.
    EXPECT_EQ(MoviePlayerStatistics(*player).mShown, 11u);
    EXPECT_GE(MoviePlayerStatistics(*player).mDropped, 14u);
}

TEST_F(MoviePlayerTest, HeldMovieStandsStillAndItsSoundPauses) {
    MoviePlayerPtr player = Start("clip.avi");
    ASSERT_TRUE(player);
    for (int i = 0; i < 10; ++i) Frame(*player, 20);
    const int64_t before = MoviePlayerTimeUs(*player);
    HoldMoviePlayer(*player, true, os::ClockMs());
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(Frame(*player, 20));
    EXPECT_EQ(MoviePlayerTimeUs(*player), before);
    HoldMoviePlayer(*player, false, os::ClockMs());
    Frame(*player, 20);
    EXPECT_EQ(MoviePlayerTimeUs(*player), before + 20000);
    // Two hundred ms of the capture are silent: the held time.
    player.reset();
    WaveSamples out = RunTo(os::ClockMs());
    size_t silentRun = 0, longest = 0;
    for (size_t f = 8820; f < out.Frames(); ++f) {
        silentRun = out.samples[2 * f] == 0 && out.samples[2 * f + 1] == 0 ? silentRun + 1 : 0;
        longest = std::max(longest, silentRun);
    }
    EXPECT_NEAR(static_cast<double>(longest), 200 * 44.1, 300);
}

TEST_F(MoviePlayerTest, RefusesBytesThatAreNoMovie) {
    const std::string path = TestFolder() + "/empty.mpg";
    { std::ofstream(path, std::ios::binary) << "not a movie at all"; }
    MovieSource source;
    ASSERT_TRUE(OpenMovieFile(path, source));
    EXPECT_FALSE(StartMoviePlayer(std::move(source), os::ClockMs(), 0, 1));
}

}  // namespace

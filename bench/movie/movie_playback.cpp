// movie_playback FILE: what the engine's movie player costs on one file.
//   1. decode + convert + present: every picture decoded by FFmpeg (its own threads), converted
//      to the engine's BGRA layout and presented 1:1 into a headless window, as fast as it
//      goes; the time per picture.
//   2. real time: the file played by the movie player against the real clock for up to ten
//      seconds, a frame every 1/60 s presented as the run loop does; the CPU time used per
//      second of playing and the pictures dropped for lateness.
// The figures go to standard output, one "name value" per line.

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

#include "display/scaling.h"
#include "movie/movie_decoder.h"
#include "movie/movie_player.h"
#include "platform/audio/audio.h"
#include "platform/os/clock.h"
#include "platform/video/video.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int DecodeAll(const std::string& path, video::WindowId window) {
    MovieSource source;
    MovieDecoder decoder;
    if (!OpenMovieFile(path, source) || !decoder.Open(std::move(source), 0)) return 1;
    MoviePicture picture;
    MovieSound sound;
    int pictures = 0;
    const auto start = Clock::now();
    const double cpuStart = CpuSeconds();
    for (MovieOutput out; (out = decoder.Next(picture, sound)) != MovieOutput::End;) {
        if (out != MovieOutput::Picture) continue;
        video::Present(window, picture.mPixels.data(), picture.mWidth, picture.mHeight, picture.mWidth * 4,
                       {0, 0, picture.mWidth, picture.mHeight});
        ++pictures;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("pictures %d\n", pictures);
    std::printf("decode_convert_present_ms_per_picture %.3f\n", pictures > 0 ? seconds * 1000 / pictures : 0.0);
    std::printf("decode_convert_present_cpu_ms_per_picture %.3f\n",
                pictures > 0 ? (CpuSeconds() - cpuStart) * 1000 / pictures : 0.0);
    return 0;
}

int PlayInRealTime(const std::string& path, video::WindowId window) {
    MovieSource source;
    if (!OpenMovieFile(path, source)) return 1;
    // The headless device mixes only when told; it starts level with the clock.
    audio::HeadlessAdvanceTo(os::ClockMs());
    MoviePlayerPtr player = StartMoviePlayer(std::move(source), os::ClockMs(), 0);
    if (!player) return 1;
    const auto start = Clock::now();
    const double cpuStart = CpuSeconds();
    auto next = start;
    while (!MoviePlayerEnded(*player) && Clock::now() - start < std::chrono::seconds(10)) {
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
        audio::HeadlessAdvanceTo(os::ClockMs());
        if (!AdvanceMoviePlayer(*player, os::ClockMs())) continue;
        const MoviePicture* p = CurrentMoviePicture(*player);
        if (p != nullptr) video::Present(window, p->mPixels.data(), p->mWidth, p->mHeight, p->mWidth * 4, {0, 0, p->mWidth, p->mHeight});
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const MoviePlayerStats stats = MoviePlayerStatistics(*player);
    std::printf("real_time_seconds %.2f\n", seconds);
    std::printf("real_time_cpu_percent %.1f\n", (CpuSeconds() - cpuStart) * 100 / seconds);
    std::printf("real_time_shown %llu\n", static_cast<unsigned long long>(stats.mShown));
    std::printf("real_time_dropped %llu\n", static_cast<unsigned long long>(stats.mDropped));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: movie_playback FILE\n");
        return 2;
    }
    video::Init({.mHeadless = true, .mDesktopWidth = 3840, .mDesktopHeight = 2160});
    audio::OpenDevice({.mHeadless = true});
    RegisterScalingJobs();
    video::WindowDesc desc;
    desc.mWidth = 1920;
    desc.mHeight = 1080;
    const video::WindowId window = video::CreateWindow(desc);
    int result = DecodeAll(argv[1], window);
    if (result == 0) result = PlayInRealTime(argv[1], window);
    audio::CloseDevice();
    video::Shutdown();
    if (result != 0) std::fprintf(stderr, "movie_playback: %s is no movie this build plays\n", argv[1]);
    return result;
}

/*
 * Makes the movie clips and reference pictures for the tests by running the ffmpeg program through
 * the shell. The first call of ClipFolder encodes every entry of Clips into a folder named after
 * the process id, so parallel runs do not collide, and later calls only return its path.
 * ReferencePicture decodes one picture into a raw file there, to be compared through
 * LargestDifference.
 */
#include "movie_clips.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

void Run(const std::string& command) {
    int status = std::system((command + " >/dev/null 2>&1").c_str());
    // A fatal assertion leaves only this function; the caller goes on and may then read a missing
    // or empty file.
    ASSERT_EQ(status, 0) << command;
}

}  // namespace

const std::vector<Clip>& Clips() {
    static const std::vector<Clip> clips = {
        {"mpeg1.mpg", "-c:v mpeg1video -q:v 2 -c:a mp2 -f mpeg"},
        {"mpeg2.mpg", "-c:v mpeg2video -q:v 2 -c:a mp2 -f vob"},
        {"clip.avi", "-c:v mpeg4 -q:v 2 -c:a pcm_s16le"},
        {"clip.wmv", "-c:v wmv2 -q:v 2 -c:a wmav2"},
        {"clip.mp4", "-c:v libx264 -preset veryfast -pix_fmt yuv420p -c:a aac"},
        {"clip.webm", "-c:v libvpx -b:v 1M -c:a libvorbis"},
        {"clip.ogv", "-c:v libtheora -q:v 8 -c:a libvorbis"},
    };
    return clips;
}

const std::string& ClipFolder() {
    static const std::string folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("kavori_movie_clips_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        for (const Clip& clip : Clips()) {
            Run("ffmpeg -hide_banner -loglevel error -y -f lavfi -i testsrc=size=160x120:rate=25:duration=2 "
                "-f lavfi -i sine=frequency=440:sample_rate=44100:duration=2 -ac 2 " +
                std::string(clip.mEncode) + " " + Quoted((path / clip.mName).string()));
        }
        return path.string();
    }();
    static const bool removed = [] {
        // Registered after `folder` is built, so the handler runs before that string is destroyed
        // at exit.
        std::atexit([] { std::filesystem::remove_all(folder); });
        return true;
    }();
    (void)removed;
    return folder;
}

std::string ClipPath(const char* name) { return ClipFolder() + "/" + name; }

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> ReferencePicture(const char* name, int index) {
    const std::string out = ClipFolder() + "/reference_" + name + "_" + std::to_string(index) + ".raw";
    // The backslash keeps the comma inside eq(); a bare one would end the select filter.
    Run("ffmpeg -hide_banner -loglevel error -y -i " + Quoted(ClipPath(name)) + " -vf 'select=eq(n\\," +
        std::to_string(index) + ")' -frames:v 1 -f rawvideo -pix_fmt bgra " + Quoted(out));
    return ReadBytes(out);
}

int LargestDifference(const uint8_t* a, const uint8_t* b, int width, int height) {
    int largest = 0;
    for (int i = 0; i < width * height; ++i)
        for (int k = 0; k < 3; ++k) largest = std::max(largest, std::abs(a[i * 4 + k] - b[i * 4 + k]));
    return largest;
}

// movie_check: compares what the engine showed and played of a movie with ffmpeg's decoding.
//
//   movie_check picture SHOT.png REFERENCE.raw WIDTH HEIGHT X Y W H
//       the screenshot holds the reference picture (B, G, R, A rows of WIDTH x HEIGHT) scaled
//       to W x H at X, Y by the engine's smooth scaler, to within the colour conversion's
//       rounding, and is black everywhere else
//   movie_check sound CAPTURE.raw REFERENCE.raw LEVEL
//       the capture (16-bit stereo) holds the reference at LEVEL hundredths of a decibel once,
//       sample for sample to within a step of rounding, with silence before and after
//
// Exit code 0 when it is so, 1 with what differs on standard error.

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "display/scaling.h"

namespace {

constexpr int kColourTolerance = 3;

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "movie_check: %s\n", what.c_str());
    return 1;
}

// The PNG as B, G, R rows of 3 bytes.
bool ReadPng(const std::string& path, std::vector<uint8_t>& rgb, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    image.format = PNG_FORMAT_BGR;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

int Picture(char** argv) {
    std::vector<uint8_t> shot;
    int shotWidth = 0, shotHeight = 0;
    if (!ReadPng(argv[2], shot, shotWidth, shotHeight)) return Fail(std::string("cannot read ") + argv[2]);
    const std::vector<uint8_t> reference = ReadFile(argv[3]);
    const int rw = std::atoi(argv[4]), rh = std::atoi(argv[5]);
    const int x0 = std::atoi(argv[6]), y0 = std::atoi(argv[7]), w = std::atoi(argv[8]), h = std::atoi(argv[9]);
    if (rw <= 0 || rh <= 0 || reference.size() != static_cast<size_t>(rw) * rh * 4) return Fail("the reference is no picture");
    // The scaler reads one spare row and pixel of zeros, as the engine's pictures carry.
    std::vector<uint8_t> source(reference);
    source.resize(source.size() + static_cast<size_t>(rw) * 4 + 4, 0);
    std::vector<uint8_t> expected(static_cast<size_t>(w) * h * 4);
    RegisterScalingJobs();
    if (w == rw && h == rh) std::copy(reference.begin(), reference.end(), expected.begin());
    else ScaleSmooth(source.data(), rw, rh, expected.data(), w, h);
    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < shotHeight; ++y) {
        for (int x = 0; x < shotWidth; ++x) {
            const bool inside = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
            for (int k = 0; k < 3; ++k) {
                const int want = inside ? expected[(static_cast<size_t>(y - y0) * w + (x - x0)) * 4 + k] : 0;
                const int got = shot[(static_cast<size_t>(y) * shotWidth + x) * 3 + k];
                if (std::abs(want - got) > worst) worst = std::abs(want - got), worstX = x, worstY = y;
            }
        }
    }
    if (worst > kColourTolerance)
        return Fail("the screenshot differs by " + std::to_string(worst) + " at " + std::to_string(worstX) + ", " +
                    std::to_string(worstY));
    return 0;
}

std::vector<int16_t> Samples(const std::string& path) {
    const std::vector<uint8_t> bytes = ReadFile(path);
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(bytes[2 * i] | bytes[2 * i + 1] << 8);
    return samples;
}

int Sound(char** argv) {
    const std::vector<int16_t> capture = Samples(argv[2]), reference = Samples(argv[3]);
    const double amplitude = std::pow(10.0, std::atoi(argv[4]) / 2000.0);
    // Quiet samples may round to silence, so the sound is placed by its first loud sample and
    // then where it fits best near there.
    auto firstLoud = [](const std::vector<int16_t>& s, double scale) {
        for (size_t i = 0; i < s.size(); ++i)
            if (std::abs(s[i] * scale) >= 100) return static_cast<int64_t>(i / 2 * 2);
        return int64_t{-1};
    };
    const int64_t loudCaptured = firstLoud(capture, 1.0), loudReference = firstLoud(reference, amplitude);
    if (loudCaptured < 0 || loudReference < 0) return Fail("no sound");
    const auto size = static_cast<int64_t>(capture.size());
    auto captured = [&](int64_t c) { return c >= 0 && c < size ? capture[static_cast<size_t>(c)] : 0; };
    auto mismatch = [&](int64_t offset) {
        double sum = 0;
        for (int64_t i = loudReference; i < loudReference + 8192 && i < static_cast<int64_t>(reference.size()); ++i)
            sum += std::abs(captured(offset + i) - reference[static_cast<size_t>(i)] * amplitude);
        return sum;
    };
    int64_t at = loudCaptured - loudReference;
    for (int64_t shift = -128; shift <= 128; shift += 2)
        if (mismatch(loudCaptured - loudReference + shift) < mismatch(at)) at = loudCaptured - loudReference + shift;
    const auto length = static_cast<int64_t>(reference.size());
    if (at < 0) return Fail("the sound starts before the capture does");
    if (at + length > size) return Fail("the capture ends before the sound does");
    for (int64_t i = 0; i < at; ++i)
        if (capture[static_cast<size_t>(i)] != 0) return Fail("sound before the start, sample " + std::to_string(i));
    for (int64_t i = 0; i < length; ++i) {
        const double want = reference[static_cast<size_t>(i)] * amplitude;
        const int got = capture[static_cast<size_t>(at + i)];
        if (std::abs(got - want) > 1.0 + std::abs(want) * 0.001)
            return Fail("sample " + std::to_string(i) + " is " + std::to_string(got) + ", expected " + std::to_string(want));
    }
    for (size_t i = static_cast<size_t>(at + length); i < capture.size(); ++i)
        if (capture[i] != 0) return Fail("sound after the end, sample " + std::to_string(i - static_cast<size_t>(at + length)));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "picture" && argc == 10) return Picture(argv);
    if (mode == "sound" && argc == 5) return Sound(argv);
    std::fprintf(stderr, "usage: movie_check picture SHOT REFERENCE WIDTH HEIGHT X Y W H\n"
                         "       movie_check sound CAPTURE REFERENCE LEVEL\n");
    return 2;
}

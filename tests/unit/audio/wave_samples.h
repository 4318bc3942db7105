#pragma once
// Test support: 16-bit PCM WAVE files read back as interleaved samples (the mixer's capture,
// files made by sox and oggdec), and temporary paths.

#include <cstdint>
#include <string>
#include <vector>

struct WaveSamples {
    int channels = 0;
    int rate = 0;
    std::vector<int16_t> samples;  // interleaved
    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Reads a 16-bit PCM WAVE file; fails the current test when it is not one.
WaveSamples ReadWaveSamples(const std::string& path);

// A fresh temporary folder for the running test.
std::string TestFolder();

// Runs a shell command line (sox, oggenc, oggdec); fails the current test when it fails.
void RunTool(const std::string& commandLine);

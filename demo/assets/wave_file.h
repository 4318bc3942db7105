#pragma once
// A mono 16-bit PCM RIFF WAVE file.

#include <string>
#include <vector>

// Writes the samples (-1..1, clipped) at the given rate. False when the file cannot be written.
bool WriteWave(const std::vector<float>& samples, int rate, const std::string& path);

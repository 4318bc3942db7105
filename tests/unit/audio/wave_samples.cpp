/*
 * Loads a RIFF file into interleaved 16-bit samples by walking its chunks, and gives tests a
 * private folder and a shell runner. Problems are reported as failures of the running test, not as
 * return values, so a caller may still get an empty or partial result.
 */
#include "wave_samples.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

WaveSamples ReadWaveSamples(const std::string& path) {
    WaveSamples out;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto le16 = [&](size_t at) { return static_cast<uint32_t>(bytes[at] | bytes[at + 1] << 8); };
    auto le32 = [&](size_t at) { return le16(at) | le16(at + 2) << 16; };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        ADD_FAILURE() << path << " is not a WAVE file";
        return out;
    }
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = le32(at + 4);
        size_t body = at + 8;
        // Clipped to the bytes present: a data chunk declaring 1000 bytes in a file with 600 left
        // gives 300 samples.
        size_t avail = std::min<size_t>(size, bytes.size() - body);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && avail >= 16) {
            out.channels = static_cast<int>(le16(body + 2));
            out.rate = static_cast<int>(le32(body + 4));
            EXPECT_EQ(le16(body + 14), 16u) << path;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            out.samples.resize(avail / 2);
            for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = static_cast<int16_t>(le16(body + 2 * i));
        }
        // Chunks start at even offsets, so a size of 5 advances by 6. The declared size is used
        // here, and a clipped chunk therefore ends the loop.
        at = body + size + (size & 1u);
    }
    EXPECT_GT(out.channels, 0) << path;
    return out;
}

std::string TestFolder() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    // Parameterised test names contain slashes, which would otherwise become nested folders.
    for (char& c : name)
        if (c == '/') c = '_';
    auto folder = std::filesystem::temp_directory_path() / ("kavori_audio_" + std::to_string(getpid()) + "_" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

void RunTool(const std::string& commandLine) {
    int status = std::system((commandLine + " >/dev/null 2>&1").c_str());
    ASSERT_EQ(status, 0) << "failed: " << commandLine;
}

#pragma once
// A fresh game folder for each test: a temporary folder that is the current directory while
// the test runs, clean resource, shell and report state, headless dialogs.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "resource/pack_format.h"
#include "resource/pack_writer.h"

std::vector<uint8_t> Bytes(std::string_view text);
// Deterministic bytes that compress a little, like image data.
std::vector<uint8_t> SampleBytes(size_t size, uint32_t seed);

struct TestEntry {
    std::string mName;
    std::vector<uint8_t> mData;
    bool mCompress = true;
};

// Where an entry's record and data lie inside an archive file.
struct RecordPlace {
    size_t mRecordAt = 0;  // file offset of the record
    PackRecord mRecord;
    // File offsets of fields inside the record.
    size_t CompressionAt() const { return mRecordAt + 5 + mRecord.mName.size() + 1; }
    size_t UncompressedSizeAt() const { return CompressionAt() + 1; }
    size_t StoredSizeAt() const { return CompressionAt() + 5; }
    size_t DataPosAt() const { return CompressionAt() + 9; }
};

class ResourceTest : public testing::Test {
public:
    void SetUp() override;
    void TearDown() override;
    // A new empty game folder and clean state, for each case of a table.
    void Restart() {
        TearDown();
        SetUp();
    }

    // Writes a file below the game folder, creating its folders.
    void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);
    void WriteArchive(const std::string& path, const std::vector<TestEntry>& entries, PackWriterOptions options = {});
    std::vector<uint8_t> ReadFileBytes(const std::string& path);
    // Changes bytes of a file in place.
    void Patch(const std::string& path, size_t at, const std::vector<uint8_t>& bytes);
    void PatchLe32(const std::string& path, size_t at, uint32_t value);
    std::vector<RecordPlace> Records(const std::string& archivePath);

    // The numbers reported since the test began.
    std::vector<int32_t> ReportedNumbers() const;
    // The text of the last report, as UTF-8.
    std::string LastReportText() const;

    // Reads `name` through the resource sources: the bytes, with the lookup's or the read's
    // result in `result`.
    std::vector<uint8_t> ReadThroughSources(std::string_view name, int& result);

    std::filesystem::path mFolder;

private:
    std::filesystem::path mPrevious;
};

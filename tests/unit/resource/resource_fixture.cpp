/*
 * Gives each resource test an empty temporary folder as current folder and engine state without
 * leftovers, plus helpers to write, damage and read files there. SetUp enters the folder and
 * resets the state; TearDown goes back and deletes it. The current folder and the engine's state
 * belong to the whole process, so two of these tests cannot run side by side in one process.
 */
#include "resource_fixture.h"

#include <fstream>

#include "common/byte_reader.h"
#include "common/cp932.h"
#include "core/error_report.h"
#include "core/state.h"
#include "platform/ui/message_box.h"
#include "resource/file_sources.h"
#include "resource/state.h"

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The same size and seed give the same bytes, so a test can call this again to get the expected
// content instead of keeping a copy.
std::vector<uint8_t> SampleBytes(size_t size, uint32_t seed) {
    std::vector<uint8_t> out(size);
    // The 1 keeps seed 0 from giving x = 0, from which the shifts below would never get away.
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // A slow ramp plus noise of 0 to 15: at i = 70 the byte lies between 10 and 25. The cast
        // wraps the sum at 256.
        out[i] = static_cast<uint8_t>((i / 7) + (x & 0x0F));
    }
    return out;
}

void ResourceTest::SetUp() {
    mPrevious = fs::current_path();
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/kv_resource_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    mFolder = pattern;
    fs::current_path(mFolder);
    ResetResourceState();
    ResetShellState();
    ResetErrorReportState();
    ui::SetHeadless(true);
}

void ResourceTest::TearDown() {
    // Leave the folder before it is deleted.
    fs::current_path(mPrevious);
    std::error_code ec;
    // A test may have taken rights away from the folder, and without them its content could not be
    // removed. Errors go to `ec`, so cleaning up does not throw.
    fs::permissions(mFolder, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(mFolder, ec);
    ResetResourceState();
}

void ResourceTest::WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    fs::path full = mFolder / path;
    fs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed ASSERT in a helper leaves only the helper; the calling test runs on.
    ASSERT_TRUE(out.good()) << path;
}

void ResourceTest::WriteArchive(const std::string& path, const std::vector<TestEntry>& entries, PackWriterOptions options) {
    std::vector<PackSource> sources;
    for (const TestEntry& e : entries) sources.push_back(MemoryPackSource(e.mName, e.mData, e.mCompress));
    fs::path full = mFolder / path;
    fs::create_directories(full.parent_path());
    os::File out;
    ASSERT_EQ(out.Open(full, os::File::Access::kCreate), 0) << path;
    std::string error;
    ASSERT_TRUE(WritePackArchive(out, sources, options, error)) << error;
}

std::vector<uint8_t> ResourceTest::ReadFileBytes(const std::string& path) {
    // A file that does not exist reads as empty, without a failure.
    std::ifstream in(mFolder / path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ResourceTest::Patch(const std::string& path, size_t at, const std::vector<uint8_t>& bytes) {
    // Opening for both reading and writing keeps the other bytes; the file has to exist already.
    std::fstream f(mFolder / path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(static_cast<std::streamoff>(at));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(f.good());
}

void ResourceTest::PatchLe32(const std::string& path, size_t at, uint32_t value) {
    std::vector<uint8_t> bytes(4);
    StoreLe32(bytes.data(), value);
    Patch(path, at, bytes);
}

std::vector<RecordPlace> ResourceTest::Records(const std::string& archivePath) {
    std::vector<uint8_t> file = ReadFileBytes(archivePath);
    PackHeader header;
    // EXPECT and not ASSERT, which can only be used in functions returning void.
    EXPECT_TRUE(ParsePackHeader(file, header));
    ByteReader r(std::span<const uint8_t>(file).subspan(kPackHeaderSize));
    std::vector<RecordPlace> places;
    for (uint32_t i = 0; i < header.mEntryCount; ++i) {
        RecordPlace place;
        // The reader starts behind the header, so the header size is added to get an offset in the
        // file that Patch and resize_file can use.
        place.mRecordAt = kPackHeaderSize + r.Position();
        EXPECT_TRUE(ReadPackRecord(r, place.mRecord));
        places.push_back(place);
    }
    return places;
}

std::vector<int32_t> ResourceTest::ReportedNumbers() const {
    std::vector<int32_t> numbers;
    for (const ErrorReportRecord& r : ReportedErrors()) numbers.push_back(r.mNumber);
    return numbers;
}

std::string ResourceTest::LastReportText() const {
    // Report texts are kept in CP932; the tests compare them with UTF-8 literals. No report gives
    // an empty string.
    return ReportedErrors().empty() ? std::string() : Cp932ToUtf8(ReportedErrors().back().mText);
}

std::vector<uint8_t> ResourceTest::ReadThroughSources(std::string_view name, int& result) {
    FileRef ref;
    result = LocateFile(ref, name, false);
    // A name found nowhere leaves `result` at 0, just as a successful read does, so callers have
    // to compare the bytes as well.
    if (result <= 0) return {};
    result = ReadLocatedFile(ref, name);
    return result == 0 ? ref.mData : std::vector<uint8_t>();
}

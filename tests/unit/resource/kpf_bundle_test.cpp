// kpf bundle on a real executable (this test program, which carries the engine's resource
// block), then the engine's pack registration reading the archive inside the result.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/byte_reader.h"
#include "core/state.h"
#include "platform/os/executable.h"
#include "platform/os/paths.h"
#include "resource/data_file.h"
#include "resource/file_sources.h"
#include "resource/pack_registry.h"
#include "resource/state.h"
#include "resource_fixture.h"

namespace {

// Adds running the kpf tool as a separate process. It inherits the current folder, which SetUp
// makes the test's own, so plain names such as game.kpf in the arguments mean files written by the
// fixture.
class KpfBundleTest : public ResourceTest {
protected:
    int Kpf(const std::string& arguments) {
        // The shell splits this line, which is why paths from outside the folder are quoted by the
        // callers. Errors land in kpf_errors.txt, replaced on each run.
        std::string command = std::string("'") + KPF_PATH + "' " + arguments + " 2>kpf_errors.txt";
        int status = std::system(command.c_str());
        // std::system gives a wait status, from which the exit code has to be taken; a process
        // ended by a signal has none and yields -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// A 2 x 1 24-bit bottom-up bitmap: file header, 40-byte info header, one padded row.
std::vector<uint8_t> PreviewBitmap() {
    // 54 is the 14-byte file header plus the 40-byte info header. The row takes 2 x 3 = 6 bytes
    // and is padded to 8, a multiple of four, so the file has 62 bytes.
    std::vector<uint8_t> bmp(54 + 8, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    StoreLe32(&bmp[2], static_cast<uint32_t>(bmp.size()));
    StoreLe32(&bmp[10], 54);
    StoreLe32(&bmp[14], 40);
    StoreLe32(&bmp[18], 2);
    StoreLe32(&bmp[22], 1);
    StoreLe16(&bmp[26], 1);
    StoreLe16(&bmp[28], 24);
    // Each pixel byte gets its own offset as value, so shifted or swapped data would show in the
    // comparison; the two padding bytes stay 0.
    for (size_t i = 54; i < 60; ++i) bmp[i] = static_cast<uint8_t>(i);
    return bmp;
}

TEST_F(KpfBundleTest, TheBundledExecutableCarriesThePackBehindTheBlock) {
    WriteArchive("game.kpf", {{"ksbin\\kscfg.kbn", Bytes("config")},
                              {"ksbin\\kse.kbn", SampleBytes(4000, 5)},
                              {"bg\\a.png", Bytes("from the pack")}});
    const std::vector<uint8_t> bmp = PreviewBitmap();
    WriteFile("preview.bmp", bmp);
    const std::string engine = os::ExecutablePath();
    ASSERT_EQ(Kpf("bundle '" + engine + "' game --pack game.kpf --preview preview.bmp"), 0);

    const std::vector<uint8_t> image = ReadFileBytes("game");
    const std::vector<uint8_t> engineBytes = [&] {
        std::ifstream in(engine, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    const std::vector<uint8_t> pack = ReadFileBytes("game.kpf");
    const uint32_t engineSize = static_cast<uint32_t>(engineBytes.size());
    // The result is the unchanged engine, a 16-byte block header, the preview and the pack, with
    // nothing between them.
    ASSERT_EQ(image.size(), engineBytes.size() + 16 + bmp.size() + pack.size());
    EXPECT_EQ(os::ReadExecutableResourcesFrom(image).mAppendedOffset, engineSize);

    ByteReader block(std::span<const uint8_t>(image).subspan(engineSize));
    EXPECT_EQ(block.U32(), 0x5245534Bu);  // "KSER"
    // The offset counts from the start of the block, not of the file: 16 + 62 = 78 with this
    // preview. That is why engineSize is added wherever the pack is looked for in the image.
    const uint32_t packOffset = block.U32();
    EXPECT_EQ(packOffset, 16 + bmp.size());
    EXPECT_EQ(block.U32(), bmp.size());
    EXPECT_EQ(block.U32(), 0u);
    EXPECT_TRUE(std::equal(bmp.begin(), bmp.end(), image.begin() + engineSize + 16));
    EXPECT_TRUE(std::equal(pack.begin(), pack.end(), image.begin() + engineSize + packOffset));
    struct stat info {};
    ASSERT_EQ(stat("game", &info), 0);
    EXPECT_NE(info.st_mode & S_IXUSR, 0u);

    // The engine started from the bundle: its own archive is the only one, and in a packaged
    // game the pack wins over a loose file of the same name.
    WriteArchive("loose.kpf", {{"bg\\b.png", Bytes("x")}});
    WriteFile("bg/a.png", Bytes("loose"));
    g_AppendedData = true;
    // Registration gets the place of the pack in two parts, the start of the block in the file and
    // the start of the pack within the block.
    g_AppendedBlockOffset = engineSize;
    g_AppendedPackOffset = packOffset;
    g_AppendedArchiveFile = (mFolder / "game").native();
    ASSERT_EQ(RegisterPackArchives(), 0);
    // game.kpf and loose.kpf also lie in this folder, yet neither is registered.
    EXPECT_EQ(g_PackArchives.size(), 1u);
    // Set because the pack holds ksbin\kscfg.kbn.
    EXPECT_TRUE(g_ReleaseData);
    std::vector<uint8_t> out;
    ASSERT_EQ(ReadDataFile("ksbin\\kse.kbn", out), 0);
    EXPECT_EQ(out, SampleBytes(4000, 5));
    int result = 0;
    EXPECT_EQ(ReadThroughSources("bg\\a.png", result), Bytes("from the pack"));
    FileRef ref;
    // This entry exists only in loose.kpf, so finding it would mean the folder had been searched
    // for archives.
    EXPECT_EQ(LocateFile(ref, "bg\\b.png", false), 0);
    EXPECT_TRUE(ReportedNumbers().empty());
}

TEST_F(KpfBundleTest, BadInputsFailWithoutOutput) {
    WriteArchive("game.kpf", {{"a", Bytes("x")}});
    // Starts with the right two letters, so looking at the signature alone would not reject it.
    WriteFile("not.bmp", Bytes("BM but nothing else"));
    const std::string engine = os::ExecutablePath();
    struct Case {
        std::string mArguments;
        const char* mNamed;
    };
    // In order: an engine that is no executable, a pack that is no archive, a preview that is no
    // bitmap, a pack that does not exist, and no pack given.
    const Case cases[] = {
        {"bundle game.kpf out --pack game.kpf", "game.kpf"},
        {"bundle '" + engine + "' out --pack not.bmp", "not.bmp"},
        {"bundle '" + engine + "' out --pack game.kpf --preview not.bmp", "not.bmp"},
        {"bundle '" + engine + "' out --pack missing.kpf", "missing.kpf"},
        {"bundle '" + engine + "' out", "usage"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(Kpf(c.mArguments), 0) << c.mArguments;
        std::vector<uint8_t> errors = ReadFileBytes("kpf_errors.txt");
        EXPECT_NE(std::string(errors.begin(), errors.end()).find(c.mNamed), std::string::npos) << c.mArguments;
        EXPECT_FALSE(std::filesystem::exists(mFolder / "out")) << c.mArguments;
    }
    // The three are game.kpf, not.bmp and kpf_errors.txt; a temporary file left behind by a failed
    // run would make it four.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(mFolder), std::filesystem::directory_iterator()), 3);
}

}  // namespace

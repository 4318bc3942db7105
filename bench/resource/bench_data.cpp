/*
 * Generates repeatable sample bytes and packs them into archives inside a temporary folder.
 * Writing an archive creates that folder on first use, enters it and registers its removal at
 * exit. A folder or archive that cannot be made throws runtime_error.
 */
#include "bench_data.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "platform/ui/message_box.h"
#include "resource/pack_writer.h"

std::vector<uint8_t> PictureLikeBytes(size_t size) {
    std::vector<uint8_t> out(size);
    uint32_t x = 12345;
    for (size_t i = 0; i < size; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        // A ramp that holds each value for 16 bytes, plus noise of 0 to 3: at i = 100 the ramp is
        // 25 / 4 = 6, so the byte is 6 to 9.
        out[i] = static_cast<uint8_t>(((i / 4) % 1024) / 4 + (x & 0x03));
    }
    return out;
}

const std::string& BenchGameFolder() {
    static const std::string folder = [] {
        char pattern[] = "/tmp/kv_bench_resource_XXXXXX";
        if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
        std::filesystem::current_path(pattern);
        ui::SetHeadless(true);
        // The handler removes whichever directory is current at exit, so the process must stay in
        // this folder.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(std::filesystem::current_path(), ec);
        });
        return std::string(pattern);
    }();
    return folder;
}

void WriteBenchArchive(const std::string& name, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& entries,
                       bool compress) {
    std::vector<PackSource> sources;
    for (const auto& [entryName, bytes] : entries) sources.push_back(MemoryPackSource(entryName, bytes, compress));
    os::File out;
    std::string error;
    if (out.Open(BenchGameFolder() + "/" + name, os::File::Access::kCreate) != 0 ||
        !WritePackArchive(out, sources, {}, error))
        throw std::runtime_error("archive: " + error);
}

/*
 * Finds compiled files by name and delivers the whole set, either as loose files or as one pack.
 * Both writers give up at the first failure with a message, and the loose-file writer leaves the
 * files it has already written in place.
 */
#include "compiled_data.h"

#include <cstdio>
#include <fstream>
#include <memory>

#include "resource/pack_writer.h"

namespace kbnwrite {

// Compares names exactly, so case and backslashes matter. The result points into mFiles and
// becomes invalid once that vector reallocates.
const CompiledFile* CompiledData::Find(std::string_view name) const {
    for (const CompiledFile& file : mFiles)
        if (file.mName == name) return &file;
    return nullptr;
}

bool WriteCompiledFolder(const CompiledData& data, const std::filesystem::path& gameDir, std::string& error) {
    for (const CompiledFile& file : data.mFiles) {
        std::string relative = file.mName;
        for (char& c : relative)
            if (c == '\\') c = '/';
        std::filesystem::path path = gameDir / relative;
        std::error_code ec;
        // The error code is not examined here: if the folder could not be made, the stream fails
        // to open and the check after the close reports it.
        std::filesystem::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.mBytes.data()), static_cast<std::streamsize>(file.mBytes.size()));
        // Closing before the test flushes the buffered bytes, so a disk that fills up at the last
        // moment still counts as a failure.
        out.close();
        if (!out) {
            error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

bool WriteCompiledPack(const CompiledData& data, const std::filesystem::path& packFile, std::string& error) {
    std::vector<PackSource> sources;
    for (const CompiledFile& file : data.mFiles) sources.push_back(MemoryPackSource(file.mName, file.mBytes, true));
    std::error_code ec;
    if (packFile.has_parent_path()) std::filesystem::create_directories(packFile.parent_path(), ec);
    // The pointer closes the file on every return path below.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(packFile.c_str(), "wb"), std::fclose);
    if (!out) {
        error = "cannot create " + packFile.string();
        return false;
    }
    if (!WritePackArchive(out.get(), sources, PackWriterOptions{}, error)) return false;
    // The deleter discards the result of fclose, so an explicit flush is needed to notice buffered
    // bytes that could not be written.
    if (std::fflush(out.get()) != 0) {
        error = "cannot write " + packFile.string();
        return false;
    }
    return true;
}

}  // namespace kbnwrite

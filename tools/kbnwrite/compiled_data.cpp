/*
 * Stores a set of compiled files, either as separate files below a game folder or together in one
 * pack. Both writers create the parent folder first and stop at the first failure with a message
 * in error.
 */
#include "compiled_data.h"

#include "platform/os/paths.h"
#include "platform/os/replacing_file.h"
#include "resource/pack_writer.h"

namespace kbnwrite {
namespace {

// The folder part of `path`, empty when it names a file in the current folder.
std::string ParentOf(const std::string& path) {
    // "ksbin/ksc.kbn" gives "ksbin", and "/ksc.kbn" gives "/" rather than an empty string. A
    // backslash does not count as a separator.
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace

// The name must match exactly, backslashes included. The pointer leads into mFiles and is valid
// only while that vector is unchanged.
const CompiledFile* CompiledData::Find(std::string_view name) const {
    for (const CompiledFile& file : mFiles)
        if (file.mName == name) return &file;
    return nullptr;
}

bool WriteCompiledFolder(const CompiledData& data, const std::string& gameDir, std::string& error) {
    for (const CompiledFile& file : data.mFiles) {
        // Changes a copy, so the stored name keeps its backslashes.
        std::string relative = file.mName;
        for (char& c : relative)
            if (c == '\\') c = '/';
        std::string path = os::JoinPath(gameDir, relative);
        os::MakeDirectories(ParentOf(path));
        // Files written before a failure stay in place.
        if (os::ReplaceFile(path, file.mBytes, os::KeptMode(path)) != 0) {
            error = "cannot write " + path;
            return false;
        }
    }
    return true;
}

bool WriteCompiledPack(const CompiledData& data, const std::string& packFile, std::string& error) {
    std::vector<PackSource> sources;
    for (const CompiledFile& file : data.mFiles) sources.push_back(MemoryPackSource(file.mName, file.mBytes, true));
    if (std::string folder = ParentOf(packFile); !folder.empty()) os::MakeDirectories(folder);
    os::ReplacingFile out;
    if (out.Open(packFile) != 0) {
        error = "cannot create " + packFile;
        return false;
    }
    // Commit is reached only after the whole archive has been written.
    if (!WritePackArchive(out.Output(), sources, PackWriterOptions{}, error)) return false;
    if (out.Commit(os::KeptMode(packFile)) != 0) {
        error = "cannot write " + packFile;
        return false;
    }
    return true;
}

}  // namespace kbnwrite

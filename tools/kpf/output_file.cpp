/*
 * Creates the temporary file in the destination's own folder, so the closing rename stays on one
 * filesystem and replaces an old file in one step. Callers run Open, write to Stream, then Commit
 * once; Commit closes the stream, so nothing can be written after it.
 */
#include "output_file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

OutputFile::~OutputFile() {
    if (mStream != nullptr) std::fclose(mStream);
    if (!mTemporary.empty()) std::remove(mTemporary.c_str());
}

bool OutputFile::Open(const std::string& path, std::string& error) {
    mPath = path;
    std::string pattern = path + ".tmp-XXXXXX";
    int fd = mkstemp(pattern.data());
    if (fd < 0) {
        error = "cannot create '" + path + "': " + std::strerror(errno);
        return false;
    }
    // mkstemp has filled in the real name. It is recorded before fdopen so that the destructor
    // removes the file even if that fails.
    mTemporary = pattern;
    mStream = fdopen(fd, "w+b");
    if (mStream == nullptr) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        close(fd);
        return false;
    }
    return true;
}

bool OutputFile::Commit(unsigned mode, std::string& error) {
    // The data is forced to disk before the rename, so that a crash does not leave the final name
    // on unwritten contents.
    bool ok = std::fflush(mStream) == 0 && fsync(fileno(mStream)) == 0;
    // fclose stands first in the condition so that the stream is closed even after a failed flush.
    ok = std::fclose(mStream) == 0 && ok;
    mStream = nullptr;
    // mkstemp creates files readable by their owner only, so the wanted mode is set before the
    // file appears under its final name.
    if (!ok || chmod(mTemporary.c_str(), mode) != 0 || std::rename(mTemporary.c_str(), mPath.c_str()) != 0) {
        error = "cannot write '" + mPath + "': " + std::strerror(errno);
        return false;
    }
    mTemporary.clear();
    return true;
}

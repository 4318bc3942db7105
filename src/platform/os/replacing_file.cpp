#include "platform/os/replacing_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace os {

ReplacingFile::~ReplacingFile() {
    if (mTemporary.empty()) return;
    mOutput.Close();
    unlink(mTemporary.c_str());
}

int ReplacingFile::Open(const std::string& path) {
    if (!mTemporary.empty()) return EBUSY;
    mPath = path;
    return mOutput.OpenTemporary(path + ".tmp", mTemporary);
}

int ReplacingFile::Commit(unsigned mode) {
    if (mTemporary.empty()) return EBADF;
    // A file system without permission bits (a FAT stick) refuses the change; the file is
    // still written.
    mOutput.SetMode(mode);
    int error = mOutput.Sync();
    if (int closed = mOutput.Close(); error == 0) error = closed;
    if (error == 0 && std::rename(mTemporary.c_str(), mPath.c_str()) != 0) error = errno;
    if (error != 0) unlink(mTemporary.c_str());
    mTemporary.clear();
    return error;
}

int ReplaceFile(const std::string& path, std::span<const uint8_t> bytes, unsigned mode) {
    ReplacingFile file;
    if (int error = file.Open(path); error != 0) return error;
    if (int error = file.Output().Write(bytes); error != 0) return error;
    return file.Commit(mode);
}

unsigned KeptMode(const std::string& path) {
    FileStatus status = StatPath(path);
    return status.mExists ? status.mMode : 0644;
}

}  // namespace os

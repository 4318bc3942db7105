/*
 * Adds messages naming the destination to the results of the replacing file. Open comes first,
 * because it stores the path that Write and Commit report, and the written bytes reach that path
 * only through Commit.
 */
#include "output_file.h"

#include <cstring>

bool OutputFile::Open(const std::string& path, std::string& error) {
    mPath = path;
    if (int failure = mFile.Open(path); failure != 0) {
        error = "cannot create '" + path + "': " + std::strerror(failure);
        return false;
    }
    return true;
}

bool OutputFile::Write(std::span<const uint8_t> bytes, std::string& error) {
    if (mFile.Output().Write(bytes) == 0) return true;
    error = "cannot write '" + mPath + "'";
    return false;
}

bool OutputFile::Commit(unsigned mode, std::string& error) {
    if (int failure = mFile.Commit(mode); failure != 0) {
        error = "cannot write '" + mPath + "': " + std::strerror(failure);
        return false;
    }
    return true;
}

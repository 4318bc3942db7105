/*
 * Opens an archive and translates positions counted from its base offset into positions in the
 * file.
 */
#include "resource/pack_file.h"

bool PackFile::Open(const std::string& path, uint64_t baseOffset) {
    if (mFile.Open(path, os::File::Access::kRead) != 0) return false;
    os::FileStatus status = mFile.Status();
    if (!status.mIsFile || static_cast<uint64_t>(status.mSize) < baseOffset) {
        // Closed again so that IsOpen is false for a refused file and ReadAt fails.
        mFile.Close();
        return false;
    }
    mBase = baseOffset;
    mLength = static_cast<uint64_t>(status.mSize) - baseOffset;
    return true;
}

bool PackFile::ReadAt(uint64_t pos, std::span<uint8_t> out) {
    if (!mFile.IsOpen() || !Contains(pos, out.size())) return false;
    return mFile.ReadAt(mBase + pos, out) == 0;
}

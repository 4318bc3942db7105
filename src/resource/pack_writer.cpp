/*
 * Writes an archive in two passes over the sources. The first checks the names and sums the record
 * sizes, which fixes where the entry data starts; the second loads, optionally compresses and
 * writes each entry while collecting its record in memory. A failure returns at once with a
 * message and leaves the output partly written.
 */
#include "resource/pack_writer.h"

#include <utility>
#include <zlib.h>

#include "common/murmur_hash2.h"
#include "resource/file_type.h"
#include "resource/pack_format.h"
#include "resource/pack_repair.h"

namespace {

bool Write(os::File& out, std::span<const uint8_t> bytes, std::string& error) {
    if (out.Write(bytes) == 0) return true;
    error = "write failed";
    return false;
}

bool Compress(const std::vector<uint8_t>& in, int level, std::vector<uint8_t>& out, std::string& error) {
    // compressBound gives the worst-case length; compress2 then sets size to the real one, and the
    // second resize trims the buffer to it.
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    out.resize(size);
    if (compress2(out.data(), &size, in.data(), static_cast<uLong>(in.size()), level) != Z_OK) {
        error = "compression failed";
        return false;
    }
    out.resize(size);
    return true;
}

}  // namespace

bool WritePackArchive(os::File& out, std::span<const PackSource> sources, const PackWriterOptions& options,
                      std::string& error) {
    uint64_t directorySize = 0;
    for (const PackSource& s : sources) {
        if (s.mName.size() > 255) {
            error = "entry name longer than 255 bytes: " + s.mName;
            return false;
        }
        // This sum must match what AppendPackRecord adds for the same names, since the finished
        // directory has to fit exactly between the header and the first entry.
        directorySize += kPackRecordFixedSize + s.mName.size();
    }
    if (directorySize > UINT32_MAX || sources.size() > UINT32_MAX) {
        error = "too many entries";
        return false;
    }
    PackHeader header{options.mVersion, static_cast<uint32_t>(sources.size()), static_cast<uint32_t>(directorySize)};
    if (!Write(out, EncodePackHeader(header), error)) return false;
    std::vector<uint8_t> directory;
    directory.reserve(directorySize);
    // Zeros hold the directory's place, so that the entries can follow before their sizes and
    // positions are known.
    if (!Write(out, std::vector<uint8_t>(directorySize, 0), error)) return false;

    uint64_t position = kPackHeaderSize + directorySize;
    std::vector<uint8_t> bytes;
    std::vector<uint8_t> compressed;
    for (const PackSource& s : sources) {
        bytes.clear();
        if (!s.mLoad(bytes, error)) return false;
        if (bytes.size() > UINT32_MAX) {
            error = "entry larger than 4 GiB: " + s.mName;
            return false;
        }
        if (s.mCompress && !Compress(bytes, options.mLevel, compressed, error)) return false;
        const std::vector<uint8_t>& stored = s.mCompress ? compressed : bytes;
        PackRecord record;
        record.mHash = MurmurHash2(s.mName);
        record.mName = s.mName;
        record.mType = s.mType;
        // The hash covers the bytes as stored, compressed or not, and position is still the start
        // of this entry.
        record.mData = {s.mCompress ? kPackZlib : kPackStored, static_cast<uint32_t>(bytes.size()),
                        static_cast<uint32_t>(stored.size()), position, MurmurHash2(stored.data(), stored.size())};
        AppendPackRecord(directory, record);
        if (!Write(out, stored, error)) return false;
        position += stored.size();
        if (options.mRepair) {
            std::vector<uint8_t> repair = BuildPackRepairBlock(stored);
            if (!Write(out, repair, error)) return false;
            // The repair block is not part of the recorded stored size, but it moves the next
            // entry: 100 stored bytes and a 20-byte block put it 120 bytes further on.
            position += repair.size();
        }
    }
    if (out.WriteAt(kPackHeaderSize, directory) != 0) {
        error = "write failed";
        return false;
    }
    return true;
}

PackSource MemoryPackSource(std::string name, std::vector<uint8_t> bytes, bool compress) {
    PackSource source;
    // The type has to be taken before the next line moves the name away.
    source.mType = FileTypeOf(name);
    source.mName = std::move(name);
    source.mCompress = compress;
    // The function owns the bytes and hands out a copy, so the source can be loaded more than
    // once.
    source.mLoad = [data = std::move(bytes)](std::vector<uint8_t>& out, std::string&) {
        out = data;
        return true;
    };
    return source;
}

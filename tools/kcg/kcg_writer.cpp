/*
 * Builds a KCG file in memory: a zeroed header, then the pixels either copied as they are or
 * compressed as two zlib streams. The streams are appended one after the other, and their sizes go
 * into the header once both are complete. An empty result tells the caller that no file could be
 * made.
 */
#include "kcg_writer.h"

#include <zlib.h>

#include <cstring>

#include "common/byte_reader.h"
#include "graphics/codec/kcg_format.h"

namespace {

bool AppendStream(std::vector<uint8_t>& file, const uint8_t* data, size_t size, int level, uint32_t& stored) {
    uLongf capacity = compressBound(static_cast<uLong>(size));
    const size_t at = file.size();
    // compressBound gives the worst case, so the buffer grows by that much and is cut back to the
    // length zlib reports in capacity.
    file.resize(at + capacity);
    if (compress2(file.data() + at, &capacity, data, static_cast<uLong>(size), level) != Z_OK) return false;
    file.resize(at + capacity);
    stored = static_cast<uint32_t>(capacity);
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeKcg(const uint8_t* bgra, int32_t width, int32_t height, KcgStorage storage, int level) {
    if (width < 1 || height < 1 || width > 8192 || height > 8192) return {};
    const size_t rowBytes = static_cast<size_t>(width) * 4, bytes = rowBytes * static_cast<size_t>(height);
    std::vector<uint8_t> file(kcg::kHeaderBytes, 0);
    std::memcpy(file.data(), kcg::kMagic, 4);
    StoreLe32(file.data() + kcg::kWidthAt, static_cast<uint32_t>(width));
    StoreLe32(file.data() + kcg::kHeightAt, static_cast<uint32_t>(height));
    if (storage == KcgStorage::kStored) {
        StoreLe32(file.data() + kcg::kStorageAt, kcg::kStorageStored);
        file.insert(file.end(), bgra, bgra + bytes);
        return file;
    }
    StoreLe32(file.data() + kcg::kStorageAt, kcg::kStorageTwoStreams);
    // The second part takes the odd row: 5 rows split into 2 and 3, and a single row leaves the
    // first stream without pixels.
    const size_t first = rowBytes * static_cast<size_t>(height / 2), second = bytes - first;
    uint32_t firstStored = 0, secondStored = 0;
    if (!AppendStream(file, bgra, first, level, firstStored) || !AppendStream(file, bgra + first, second, level, secondStored))
        return {};
    StoreLe32(file.data() + kcg::kFirstInflatedAt, static_cast<uint32_t>(first));
    StoreLe32(file.data() + kcg::kFirstStoredAt, firstStored);
    StoreLe32(file.data() + kcg::kSecondInflatedAt, static_cast<uint32_t>(second));
    StoreLe32(file.data() + kcg::kSecondStoredAt, secondStored);
    return file;
}

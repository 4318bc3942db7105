/*
 * Packs compiled files into consecutive length-prefixed records and unpacks them again, and reads
 * and writes the folder text at its fixed place in the control block. A writer first asks
 * ExchangedFilesSize how large the block must be, then calls WriteExchangedFiles, which does no
 * bounds check itself. The functions keep no state and work on the caller's memory.
 */
#include "common/compiler_exchange.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/byte_reader.h"

// Records are collected in a local list, so `out` changes only when all of them were read. Bytes
// after the last record are ignored.
bool ReadExchangedFiles(std::span<const uint8_t> block, int32_t count, std::vector<ExchangedFile>& out) {
    if (count < 0) return false;
    ByteReader reader(block);
    std::vector<ExchangedFile> files;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t nameLength = reader.I32();
        // Zero is refused because the field must hold at least its NUL, and a negative length
        // would turn huge in the cast to size_t.
        if (!reader.Ok() || nameLength <= 0) return false;
        const std::span<const uint8_t> field = reader.Take(static_cast<size_t>(nameLength));
        // The name stops at the first NUL, but the reader has already passed the whole field, so
        // padding after the NUL is dropped.
        const auto end = std::find(field.begin(), field.end(), uint8_t{0});
        if (!reader.Ok() || end == field.end()) return false;
        const int32_t size = reader.I32();
        // A read past the end yields 0, which would pass as an empty file without the Ok() test.
        if (!reader.Ok() || size < 0) return false;
        const std::span<const uint8_t> data = reader.Take(static_cast<size_t>(size));
        if (!reader.Ok()) return false;
        files.push_back({std::string(field.begin(), end), std::vector<uint8_t>(data.begin(), data.end())});
    }
    out = std::move(files);
    return true;
}

size_t ExchangedFilesSize(std::span<const ExchangedFile> files) {
    size_t size = 0;
    // A 3-byte name with 5 data bytes takes 4 + 3 + 1 + 4 + 5 = 17 bytes.
    for (const ExchangedFile& file : files) size += 4 + file.mName.size() + 1 + 4 + file.mData.size();
    return size;
}

void WriteExchangedFiles(std::span<const ExchangedFile> files, std::span<uint8_t> block) {
    size_t at = 0;
    for (const ExchangedFile& file : files) {
        StoreLe32(block.data() + at, static_cast<uint32_t>(file.mName.size() + 1));
        std::memcpy(block.data() + at + 4, file.mName.data(), file.mName.size());
        block[at + 4 + file.mName.size()] = 0;
        at += 4 + file.mName.size() + 1;
        StoreLe32(block.data() + at, static_cast<uint32_t>(file.mData.size()));
        // An empty vector may return a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!file.mData.empty()) std::memcpy(block.data() + at + 4, file.mData.data(), file.mData.size());
        at += 4 + file.mData.size();
    }
}

bool ReadExchangeFolder(std::span<const uint8_t> control, std::string& folder) {
    // The field ends at 132 + 260 = 392; subspan is undefined beyond the span, so this comes
    // first.
    if (control.size() < kExchangeFolderAt + kExchangeFolderField) return false;
    const auto field = control.subspan(kExchangeFolderAt, kExchangeFolderField);
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    if (end == field.end()) return false;
    folder.assign(field.begin(), end);
    return true;
}

bool WriteExchangeFolder(std::span<uint8_t> control, std::string_view folder) {
    if (control.size() < kExchangeFolderAt + kExchangeFolderField) return false;
    const auto field = control.subspan(kExchangeFolderAt, kExchangeFolderField);
    // Clearing first supplies the NUL after the copied text and leaves the field empty when the
    // folder is refused.
    std::fill(field.begin(), field.end(), uint8_t{0});
    // At most 259 bytes fit beside the NUL; an inner NUL would cut the text short on reading.
    if (folder.size() >= kExchangeFolderField || folder.find('\0') != std::string_view::npos) return false;
    std::memcpy(field.data(), folder.data(), folder.size());
    return true;
}

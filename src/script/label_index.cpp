/*
 * Reads the label file into a global table and looks labels up by name or by index. Loading passes
 * the file's bytes to the parser, which fills the table and its first-index array together. A
 * lookup hashes the name, starts at the index stored for the hash's top byte and scans forward, so
 * it relies on the file's order of entries.
 */
#include "script/label_index.h"

#include <cstring>

#include "common/byte_reader.h"
#include "common/murmur_hash2.h"
#include "core/error_report.h"
#include "resource/data_file.h"
#include "script/state.h"

int ParseLabelFile(const std::vector<uint8_t>& file) {
    auto damaged = [] {
        ReportErrorF(901040, true, {kbn::kLabelFileName});
        return -1;
    };
    ByteReader r(file);
    r.Seek(kbn::kLabelCountOffset);
    int32_t count = r.I32();
    std::array<int32_t, kbn::kLabelFirstIndexCount> first{};
    for (int32_t& f : first) f = r.I32();
    // Checked before the table is allocated, so a damaged count cannot request more entries than
    // the remaining bytes could hold.
    if (!r.Ok() || count < 0 || static_cast<size_t>(count) > r.Remaining() / kbn::kLabelRecordFixedSize)
        return damaged();
    // Hashes whose top byte is 0 start at the first entry, whatever the file says.
    first[0] = 0;

    std::vector<LabelEntry> labels(static_cast<size_t>(count));
    for (LabelEntry& label : labels) {
        uint8_t length = r.U8();
        std::span<const uint8_t> name = r.Take(length);
        label.mHash = r.U32();
        label.mCommandIndex = r.I32();
        label.mScript = r.U16();
        label.mBlockDepth = r.U8();
        label.mLoopDepth = r.U8();
        if (!r.Ok()) return damaged();
        label.mName.assign(name.begin(), name.end());
    }
    // Replaced only after every record has parsed, so a damaged file leaves the previous table in
    // place.
    g_Labels = std::move(labels);
    g_LabelFirstIndex = first;
    return 0;
}

int LoadLabelFile() {
    std::vector<uint8_t> file;
    if (ReadDataFile(kbn::kLabelFileName, file) != 0) return -1;
    return ParseLabelFile(file);
}

int32_t FindLabel(const char* name, size_t length) {
    uint32_t hash = MurmurHash2(name, length);
    uint32_t count = static_cast<uint32_t>(g_Labels.size());
    // A negative first index counts as beyond the table.
    uint32_t i = static_cast<uint32_t>(g_LabelFirstIndex[hash >> 24]);
    for (; i < count; ++i) {
        const LabelEntry& label = g_Labels[i];
        // The stored name ends at its first zero byte, as the engine's copies do.
        if (label.mHash == hash && std::strlen(label.mName.c_str()) == length &&
            std::memcmp(label.mName.data(), name, length) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

const LabelEntry* LabelAt(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= g_Labels.size()) return nullptr;
    return &g_Labels[static_cast<size_t>(index)];
}

uint32_t LabelCount() { return static_cast<uint32_t>(g_Labels.size()); }

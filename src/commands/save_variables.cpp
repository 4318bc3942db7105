/*
 * Turns script variables into payload bytes and back, and wraps payloads into the entries of save
 * files. On the way out BuildVariablePayload writes type, dimensions and data, and the entry
 * builders compress that. On the way in the bytes are decompressed, ParsePayload tests them
 * against themselves, FitsVariable tests them against the variable as now declared, and Apply
 * writes the values. Apply reports nothing itself, so it must follow CheckPayload.
 */
#include "commands/save_variables.h"

#include <cstring>
#include <string>

#include "commands/declaration_commands.h"
#include "commands/save_file_format.h"
#include "common/byte_reader.h"
#include "common/cp932.h"
#include "core/error_report.h"
#include "resource/save_compression.h"
#include "script/command_table.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kSlotSaveLoad = 55;

void PutLe32(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t b[4];
    StoreLe32(b, v);
    out.insert(out.end(), b, b + 4);
}
void PutLe64(std::vector<uint8_t>& out, uint64_t v) {
    uint8_t b[8];
    StoreLe64(b, v);
    out.insert(out.end(), b, b + 8);
}

// A payload read from a file, checked against itself.
struct Payload {
    int32_t mType = 0;
    int32_t mDimCount = 0;
    int32_t mDims[kbn::kMaxDimensions] = {};
    int64_t mElements = 1;
    // mData and mTexts point into the bytes given to ParsePayload, so that buffer has to outlive
    // the Payload.
    std::span<const uint8_t> mData;           // numbers: 8 bytes per element
    std::vector<std::string_view> mTexts;     // texts: one per element
};

// 0, an error number, or -2 for a text longer than 4096 bytes.
int32_t ParsePayload(std::span<const uint8_t> bytes, Payload& p) {
    ByteReader r(bytes);
    p.mType = r.I32();
    p.mDimCount = r.I32();
    if (!r.Ok() || p.mType < kbn::kTypeInt || p.mType > kbn::kTypeString) return 900000;
    if (p.mDimCount < 0 || p.mDimCount > static_cast<int32_t>(kbn::kMaxDimensions)) return 900000;
    for (int32_t k = 0; k < p.mDimCount; ++k) {
        p.mDims[k] = r.I32();
        if (p.mDims[k] < 0) return 900000;
        // The element count never passes the largest declaration, so it cannot overflow.
        p.mElements = p.mElements * p.mDims[k];
        if (p.mElements > kbn::kMaxElementCount) return 900000;
    }
    int32_t dataSize = r.I32();
    if (!r.Ok() || dataSize < 0) return 900000;
    if (dataSize > save::kLargestDataSize) return 108070;
    p.mData = r.Take(static_cast<size_t>(dataSize));
    if (!r.Ok()) return 900000;
    // Numbers must fill the data exactly: sizes 3 and 4 give 12 elements and so 96 bytes. Apply
    // copies by data size and relies on this.
    if (p.mType != kbn::kTypeString) return static_cast<uint64_t>(dataSize) == static_cast<uint64_t>(p.mElements) * 8 ? 0 : 900000;
    ByteReader texts(p.mData);
    for (int64_t i = 0; i < p.mElements; ++i) {
        int32_t length = texts.I32();
        if (!texts.Ok() || length < 0) return 900000;
        if (length > save::kLongestSavedText) return -2;
        std::span<const uint8_t> t = texts.Take(static_cast<size_t>(length));
        if (!texts.Ok()) return 900000;
        p.mTexts.emplace_back(reinterpret_cast<const char*>(t.data()), t.size());
    }
    return 0;
}

// Whether the payload fits the variable: 0 or the error number.
int32_t FitsVariable(const Payload& p, const VariableEntry& entry, bool whole) {
    if (p.mType != entry.mType) return 102120;
    // A single element takes only a payload without dimensions, which is how BuildVariablePayload
    // writes one.
    if (!whole) return p.mDimCount == 0 ? 0 : 108080;
    if (p.mDimCount != entry.mDimCount) return 108080;
    // Sizes are compared one by one, since equal counts are not enough: a 3 by 4 payload is
    // refused by a 4 by 3 variable, although both hold 12 elements.
    for (int32_t k = 0; k < p.mDimCount; ++k)
        if (p.mDims[k] != entry.mDims[k]) return 108090;
    return p.mElements == entry.mCount ? 0 : 108090;
}

int ReportFit(int32_t error, const VariableEntry& entry) {
    if (error == 102120) {
        return Refuse(102120, {CommandName(kSlotSaveLoad), CommandName(DeclarationSlot(entry.mType))});
    }
    return Refuse(error);
}

int ReportDamagedText(std::string_view filePath) {
    ShowMessageBox({}, Utf8ToCp932("※不正セーブファイルの可能性※\r\n\r\n[%s]\r\n\r\nこのままこのセーブファイルを読み込むと、"
                                   "予期せぬ動作をおこなう恐れがあります。\r\n読み込みを強制的に中断します。"),
                   {filePath});
    return -1;
}

void Apply(const Payload& p, VariableEntry& entry, uint32_t variable, int64_t element, bool whole) {
    // The element number counts by its low 32 bits, read as signed: 4294967297 becomes 1, and
    // 4294967295 becomes -1, which the next line turns away.
    int64_t start = whole ? 0 : static_cast<int32_t>(static_cast<uint32_t>(element));
    // The bound keeps the copies below inside the variable; an element out of range leaves the
    // variable unchanged, without a report.
    if (start < 0 || start + p.mElements > entry.mCount) return;
    size_t at = static_cast<size_t>(start);
    if (p.mType == kbn::kTypeInt) {
        std::memcpy(entry.mInts.data() + at, p.mData.data(), p.mData.size());
    } else if (p.mType == kbn::kTypeReal) {
        std::memcpy(entry.mReals.data() + at, p.mData.data(), p.mData.size());
    } else {
        for (size_t i = 0; i < p.mTexts.size(); ++i)
            WriteString(variable, static_cast<int64_t>(at + i), p.mTexts[i].data(), p.mTexts[i].size());
    }
}

// The checks of a payload and of its fit: 0, or -1 after the report.
int CheckPayload(std::span<const uint8_t> bytes, uint32_t variable, bool whole, std::string_view filePath,
                 Payload& p, VariableEntry*& entry) {
    // Damage in the payload is reported before a missing or unfitting variable. On success p and
    // entry are ready for Apply.
    entry = FindVariable(variable);
    int32_t error = ParsePayload(bytes, p);
    if (error == -2) return ReportDamagedText(filePath);
    if (error != 0) return Refuse(error);
    if (entry == nullptr) return Refuse(900000);
    error = FitsVariable(p, *entry, whole);
    return error != 0 ? ReportFit(error, *entry) : 0;
}

void PutHeader(std::vector<uint8_t>& out, uint8_t kind, uint16_t variable) {
    out.push_back(kind);
    out.push_back(1);
    out.push_back(static_cast<uint8_t>(variable));
    out.push_back(static_cast<uint8_t>(variable >> 8));
}

}  // namespace

int BuildVariablePayload(uint32_t variable, int64_t element, bool whole, std::vector<uint8_t>& out) {
    const VariableEntry* entry = FindVariable(variable);
    if (entry == nullptr || entry->mType < kbn::kTypeInt || entry->mType > kbn::kTypeString) return Refuse(108010);
    // BuildGroupEntry passes the same buffer for each variable, so old bytes have to go first.
    out.clear();
    PutLe32(out, entry->mType);
    // A single element is written without dimensions, so it can go back into any single element of
    // the same type, in an array of whatever shape.
    uint32_t dims = whole ? entry->mDimCount : 0;
    PutLe32(out, dims);
    for (uint32_t k = 0; k < dims; ++k) PutLe32(out, static_cast<uint32_t>(entry->mDims[k]));
    size_t sizeAt = out.size();
    // The data size is not known yet; the last step patches it. One integer gives 4 + 4 + 4 + 8 =
    // 20 bytes with the size at offset 8, hence 20 - 8 - 4 = 8.
    PutLe32(out, 0);
    if (whole && entry->mType == kbn::kTypeInt) {
        // The elements are copied as they lie in memory, which equals the file's little-endian
        // form only on a little-endian machine.
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(entry->mInts.data());
        out.insert(out.end(), bytes, bytes + entry->mInts.size() * 8);
    } else if (whole && entry->mType == kbn::kTypeReal) {
        const uint8_t* bytes = reinterpret_cast<const uint8_t*>(entry->mReals.data());
        out.insert(out.end(), bytes, bytes + entry->mReals.size() * 8);
    } else if (whole) {
        for (const StringCell& cell : entry->mStrings) {
            size_t length = cell.mText ? std::strlen(cell.mText.get()) : 0;
            PutLe32(out, static_cast<uint32_t>(length));
            out.insert(out.end(), cell.mText.get(), cell.mText.get() + length);
        }
    } else if (entry->mType == kbn::kTypeInt) {
        PutLe64(out, static_cast<uint64_t>(ReadInt(variable, element)));
    } else if (entry->mType == kbn::kTypeReal) {
        double value = ReadReal(variable, element);
        uint64_t bits = 0;
        std::memcpy(&bits, &value, 8);
        PutLe64(out, bits);
    } else {
        const char* text = ReadString(variable, element);
        size_t length = text != nullptr ? std::strlen(text) : 0;
        PutLe32(out, static_cast<uint32_t>(length));
        out.insert(out.end(), text, text + length);
    }
    StoreLe32(out.data() + sizeAt, static_cast<uint32_t>(out.size() - sizeAt - 4));
    return 0;
}

int RestoreVariablePayload(std::span<const uint8_t> payload, uint32_t variable, int64_t element, bool whole,
                           std::string_view filePath) {
    Payload p;
    VariableEntry* entry = nullptr;
    if (CheckPayload(payload, variable, whole, filePath, p, entry) != 0) return -1;
    Apply(p, *entry, variable, element, whole);
    return 0;
}

int BuildVariableEntry(const SaveSubject& subject, std::vector<uint8_t>& data, uint32_t& unpacked, uint16_t& variable) {
    std::vector<uint8_t> payload;
    if (BuildVariablePayload(subject.mVariable, subject.mElement, subject.mWhole, payload) != 0) return -1;
    AppendCompressed(payload, data);
    unpacked = static_cast<uint32_t>(payload.size());
    // RestoreVariableEntry goes by the subject and not by this number, so the value may be loaded
    // into another variable.
    variable = static_cast<uint16_t>(subject.mVariable);
    return 0;
}

int RestoreVariableEntry(std::span<const uint8_t> data, uint32_t unpacked, const SaveSubject& subject) {
    // The size comes from the file, so it is capped before Decompress is asked for that many
    // bytes: at most 40000000 of data plus 44 of payload header.
    if (unpacked > save::kLargestVariablePayload) return Refuse(108070);
    std::vector<uint8_t> payload;
    if (!Decompress(data, unpacked, payload)) {
        ShowMessageBox({}, "Uncompress Error.");
        return -1;
    }
    return RestoreVariablePayload(payload, subject.mVariable, subject.mElement, subject.mWhole, subject.mFilePath);
}

int BuildGroupEntry(const SaveSubject& subject, std::vector<uint8_t>& data, uint32_t& unpacked, uint16_t& variable) {
    uint64_t total = 0;
    std::vector<uint8_t> payload;
    // A block holds the variable number in 16 bits, so variables numbered 65536 and up are left
    // out of a group.
    uint32_t count = VariableCount() < 0x10000u ? VariableCount() : 0x10000u;
    for (uint32_t v = 0; v < count; ++v) {
        const VariableEntry* entry = FindVariable(v);
        if (entry->mCategory != subject.mCategory || entry->mType != subject.mType) continue;
        if (BuildVariablePayload(v, 0, true, payload) != 0) return -1;
        size_t at = data.size();
        PutHeader(data, 0, static_cast<uint16_t>(v));
        PutLe32(data, 0);
        PutLe32(data, static_cast<uint32_t>(payload.size()));
        AppendCompressed(payload, data);
        // The block's place is kept as an offset because appending may move the buffer. With 60
        // compressed bytes the block is 72 long, and 72 - 12 = 60 is stored.
        StoreLe32(data.data() + at + 4, static_cast<uint32_t>(data.size() - at - save::kBlockHeaderSize));
        total += payload.size();
    }
    // The sum over the blocks, which RestoreGroupEntry uses as an upper limit for the size of each
    // one.
    unpacked = static_cast<uint32_t>(total);
    variable = 0;
    return 0;
}

int RestoreGroupEntry(std::span<const uint8_t> data, uint32_t unpacked, const SaveSubject& subject) {
    // Every block is unpacked and checked before the first is restored.
    struct Block {
        uint32_t mVariable;
        std::vector<uint8_t> mPayload;
        Payload mParsed;
        VariableEntry* mEntry;
    };
    std::vector<Block> blocks;
    ByteReader r(data);
    while (!r.AtEnd()) {
        r.Skip(2);
        // The number in the block picks the variable; of the subject only the file path is used,
        // for the message about a damaged text.
        uint16_t number = r.U16();
        int32_t packed = r.I32();
        uint32_t size = r.U32();
        if (!r.Ok() || packed < 0 || size > unpacked) return Refuse(900000);
        if (size > save::kLargestVariablePayload) return Refuse(108070);
        std::span<const uint8_t> bytes = r.Take(static_cast<size_t>(packed));
        if (!r.Ok()) return Refuse(900000);
        Block& b = blocks.emplace_back();
        b.mVariable = number;
        if (!Decompress(bytes, size, b.mPayload)) {
            ShowMessageBox({}, "Uncompress Error.");
            return -1;
        }
    }
    // Each block must match its variable's present type and sizes in full; one mismatch refuses
    // the whole group.
    for (Block& b : blocks)
        if (CheckPayload(b.mPayload, b.mVariable, true, subject.mFilePath, b.mParsed, b.mEntry) != 0) return -1;
    // With element 0 and equal counts, as FitsVariable demanded, the range test in Apply cannot
    // turn a block away.
    for (Block& b : blocks) Apply(b.mParsed, *b.mEntry, b.mVariable, 0, true);
    return 0;
}

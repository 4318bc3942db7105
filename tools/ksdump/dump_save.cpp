// Save files (".sd"): the index of entries and, inside each, the saved variables.

#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/byte_reader.h"
#include "dumps.h"
#include "shown_text.h"
#include "variable_names.h"

namespace ksdump {

namespace {

constexpr size_t kIndexEntries = 1024;
// A header of four 4-byte fields is followed by one 4-byte offset per entry: 16 + 4 * 1024 = 4112.
// No entry can start below that.
constexpr size_t kEntriesOffset = 16 + 4 * kIndexEntries;
constexpr uint32_t kLargestPayload = 64u << 20;  // refused beyond: a damaged size
constexpr size_t kShownElements = 16;

// The size is a claim made by the file, so it is checked before the buffer is allocated. Unpacking
// succeeds only if it yields exactly that many bytes; a shorter result counts as a failure too.
bool Inflate(std::span<const uint8_t> packed, uint32_t size, std::vector<uint8_t>& out) {
    if (size > kLargestPayload) return false;
    out.resize(size);
    uLongf length = size;
    return uncompress(out.data(), &length, packed.data(), static_cast<uLong>(packed.size())) == Z_OK && length == size;
}

// A variable payload: type, dimensions, data.
void ShowVariablePayload(std::span<const uint8_t> payload, const std::string& indent, std::string& out) {
    ByteReader reader(payload);
    int32_t type = reader.I32();
    int32_t dims = reader.I32();
    std::string shape;
    int64_t elements = 1;
    // At most eight dimensions are read, so a damaged count cannot keep the loop going. A count
    // above eight is then refused below.
    for (int32_t d = 0; d < dims && d < 8 && reader.Ok(); ++d) {
        int32_t size = reader.I32();
        shape += (d ? ", " : "") + std::to_string(size);
        // The extents multiply up to the element count, so 3 and 4 give 12. An extent of zero or
        // less makes it 0, and no elements are listed.
        elements *= size > 0 ? size : 0;
    }
    int32_t dataSize = reader.I32();
    if (!reader.Ok() || dims < 0 || dims > 8 || dataSize < 0) {
        out += indent + "damaged variable payload\n";
        return;
    }
    out += indent + (type == 1 ? "int" : type == 2 ? "real" : type == 3 ? "str" : "type " + std::to_string(type)) +
           (dims ? "[" + shape + "]" : "") + ", " + std::to_string(dataSize) + " data bytes:";
    if (dims == 0) elements = 1;
    for (int64_t e = 0; e < elements && reader.Ok(); ++e) {
        // Reached with e equal to 16, after elements 0 to 15 have been printed.
        if (static_cast<size_t>(e) == kShownElements) {
            out += " ...";
            break;
        }
        if (type == 1) {
            out += " " + std::to_string(reader.I64());
        } else if (type == 2) {
            // Seventeen significant digits are enough to tell any two doubles apart, and the
            // longest such text fits well within 40 characters.
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, " %.17g", reader.F64());
            out += buffer;
        } else if (type == 3) {
            int32_t length = reader.I32();
            std::span<const uint8_t> text = length < 0 ? std::span<const uint8_t>() : reader.Take(static_cast<size_t>(length));
            if (reader.Ok() && length >= 0)
                out += " " + QuoteText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        } else {
            // Without a known type the size of an element is unknown too, so nothing more can be
            // read. The reader is still Ok, and the line ends normally.
            break;
        }
    }
    out += reader.Ok() ? "\n" : " (damaged)\n";
}

}  // namespace

bool DumpSaveFile(Bytes file, std::string& out) {
    ByteReader reader(file);
    std::span<const uint8_t> magic = reader.Take(4);
    int32_t version = reader.I32();
    int32_t count = reader.I32();
    int32_t indexSize = reader.I32();
    // Ok is tested first because memcmp needs the four bytes to be there.
    if (!reader.Ok() || std::memcmp(magic.data(), "KSSD", 4) != 0) {
        out += "damaged: not a save file (no \"KSSD\" header)\n";
        return false;
    }
    out += "save file: version " + std::to_string(version) + ", " + std::to_string(count) + " entries, index of " +
           std::to_string(indexSize) + "\n";
    bool ok = true;
    // Entry numbers start at 1, so number 3 has its offset at 16 + 4 * 2 = 24. All 1024 places are
    // visited; the count in the header is printed but does not limit the loop.
    for (size_t d = 1; d <= kIndexEntries; ++d) {
        uint32_t offset = 0;
        if (!ReadLe32At(file, 16 + 4 * (d - 1), offset)) {
            out += "damaged: the index runs past the end of the file\n";
            return false;
        }
        // An offset of 0 marks a number without an entry.
        if (offset == 0) continue;
        // Each entry gets a reader of its own, so one that runs past the end does not spoil those
        // after it.
        ByteReader entry(file);
        entry.Seek(offset);
        int32_t dno = entry.I32();
        uint8_t kind = entry.U8();
        uint8_t one = entry.U8();
        uint16_t variable = entry.U16();
        int32_t stored = entry.I32();
        uint32_t size = entry.U32();
        std::span<const uint8_t> data = stored < 0 ? std::span<const uint8_t>() : entry.Take(static_cast<size_t>(stored));
        // An offset below kEntriesOffset would point into the header or the index itself. Such an
        // entry makes the result false, but the remaining ones are still shown.
        if (!entry.Ok() || stored < 0 || offset < kEntriesOffset) {
            out += "  DNO " + std::to_string(d) + ": damaged entry at offset " + std::to_string(offset) + "\n";
            ok = false;
            continue;
        }
        // The number stored in the entry is shown only where it differs from its place in the
        // index, and the flag only where it is not 1.
        out += "  DNO " + std::to_string(d) + " at " + std::to_string(offset) + (dno != static_cast<int32_t>(d) ? " (records DNO " + std::to_string(dno) + ")" : "") +
               ": kind " + std::to_string(kind) + (one != 1 ? " flag " + std::to_string(one) : "") + ", " +
               std::to_string(stored) + " bytes, " + std::to_string(size) + " unpacked";
        std::vector<uint8_t> payload;
        if (kind == 0) {
            out += ", variable " + VariableName(variable) + "\n";
            if (Inflate(data, size, payload)) ShowVariablePayload(payload, "    ", out);
            else out += "    cannot be unpacked\n";
        } else if (kind == 1) {
            uint32_t first = 0, pixels = 0;
            // The two sizes are the first eight bytes of the unpacked payload, so they can be read
            // only after Inflate has succeeded. The && chain keeps that order.
            bool unpacked = Inflate(data, size, payload) && ReadLe32At(payload, 0, first) && ReadLe32At(payload, 4, pixels);
            out += unpacked ? ", layer: state record " + std::to_string(first) + " bytes, " + std::to_string(pixels) + " pixel bytes\n"
                            : ", layer that cannot be unpacked\n";
        } else if (kind == 2) {
            out += ", a group of variables\n";
            // A group is not packed as a whole. Its data is a run of blocks, each with a 12-byte
            // head (2 skipped, 2 for the number, 4 packed size, 4 unpacked size) and its own
            // packed payload.
            ByteReader blocks(data);
            while (!blocks.AtEnd() && blocks.Ok()) {
                blocks.Skip(2);
                uint16_t number = blocks.U16();
                int32_t packed = blocks.I32();
                uint32_t unpackedSize = blocks.U32();
                std::span<const uint8_t> block = packed < 0 ? std::span<const uint8_t>() : blocks.Take(static_cast<size_t>(packed));
                // With a bad size the start of the next block is unknown, so the rest of this
                // group is given up. The break leaves only the inner loop, and the next entry
                // follows.
                if (!blocks.Ok() || packed < 0) {
                    out += "    damaged block\n";
                    ok = false;
                    break;
                }
                out += "    " + VariableName(number) + ": ";
                if (Inflate(block, unpackedSize, payload)) ShowVariablePayload(payload, "", out);
                else out += "cannot be unpacked\n";
            }
        } else {
            out += ", unknown kind\n";
        }
    }
    return ok;
}

}  // namespace ksdump

// The small compiled data files: script set, script list, variables, labels, error texts and
// the compiled configuration.

#include <cstdio>

#include "common/byte_reader.h"
#include "common/kbn_layout.h"
#include "common/murmur_hash2.h"
#include "dumps.h"
#include "expression_text.h"
#include "shown_text.h"
#include "variable_names.h"

namespace ksdump {

namespace {

// Always returns false, so a dumper can write the message and give up in one return statement.
bool Damaged(const ByteReader& reader, std::string& out, const std::string& what) {
    out += "damaged: " + what + " runs past the end of the file (byte " + std::to_string(reader.Position()) + " of " +
           std::to_string(reader.Size()) + ")\n";
    return false;
}

const char* ScopeName(int8_t scope) {
    switch (scope) {
        case kbn::kScopeGlobal: return "global";
        case kbn::kScopeScriptLocal: return "local";
        case kbn::kScopeKept: return "keep";
        default: return "scope?";
    }
}

const char* TypeName(uint8_t type) {
    switch (type) {
        case kbn::kTypeInt: return "int";
        case kbn::kTypeReal: return "real";
        case kbn::kTypeString: return "str";
        default: return "type?";
    }
}

// Seventeen significant digits are enough to tell any two doubles apart, at the price of forms
// such as 0.10000000000000001 for 0.1.
std::string Real(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

}  // namespace

bool DumpScriptSet(Bytes file, std::string& out) {
    ByteReader reader(file);
    // The three numbers follow one another from this offset, so the order of the reads below is
    // the layout of the file.
    reader.Seek(kbn::kScriptSetVersionOffset);
    int32_t version = reader.I32();
    int32_t highest = reader.I32();
    int32_t count = reader.I32();
    if (!reader.Ok()) return Damaged(reader, out, "the script set");
    // Another version is only remarked on; the dump still succeeds.
    out += "script set: version " + std::to_string(version) + (version == kbn::kEngineVersion ? "" : " (the engine needs 481)") +
           ", highest variable " + std::to_string(highest) + ", published count " + std::to_string(count) + "\n";
    return true;
}

bool DumpScriptList(Bytes file, std::string& out) {
    ByteReader reader(file);
    reader.Seek(kbn::kScriptListCountOffset);
    int32_t count = reader.I32();
    if (!reader.Ok()) return Damaged(reader, out, "the script list header");
    out += "script list: " + std::to_string(count) + " scripts\n";
    for (int32_t i = 0; i < count; ++i) {
        int32_t number = reader.I32();
        int32_t length = reader.I32();
        // A negative length would become a huge size in the cast, so nothing is taken for it, and
        // the test below reports the record as damaged.
        std::span<const uint8_t> name = length < 0 ? std::span<const uint8_t>() : reader.Take(static_cast<size_t>(length));
        // The value does not follow the name directly; the bytes between them are stepped over
        // without being shown.
        reader.Skip(kbn::kScriptRecordValueAfterName);
        int32_t value = reader.I32();
        if (!reader.Ok() || length < 0) return Damaged(reader, out, "record " + std::to_string(i));
        // Numbers are expected from 0 to count - 1. With a count of 3, a record numbered 3 gets
        // the remark but does not make the dump fail.
        out += "  " + std::to_string(number) + " " +
               QuoteText(std::string_view(reinterpret_cast<const char*>(name.data()), name.size())) + " value " +
               std::to_string(value) + (number < 0 || number >= count ? "  (number not below the count)" : "") + "\n";
    }
    return true;
}

bool DumpVariables(Bytes file, std::string& out) {
    ByteReader reader(file);
    reader.Seek(kbn::kVariableCountOffset);
    uint16_t count = reader.U16();
    if (!reader.Ok()) return Damaged(reader, out, "the variable file header");
    out += "variables: " + std::to_string(count) + " records\n";
    for (uint16_t i = 0; i < count; ++i) {
        int8_t scope = reader.I8();
        uint8_t category = reader.U8();
        uint16_t script = reader.U16();
        uint16_t number = reader.U16();
        uint8_t type = reader.U8();
        uint8_t dims = reader.U8();
        // The record is collected in line and appended to out only after the reader has been
        // checked, so values from a record that breaks off are not shown.
        std::string line = "  " + std::to_string(number) + " " + VariableName(number) + " " + TypeName(type);
        if (dims > 0) {
            line += "[";
            // As many sizes are read as dims says, even above kMaxDimensions, because the initial
            // value starts only after the last of them: 3 dimensions take 12 bytes.
            for (uint8_t d = 0; d < dims; ++d) line += (d ? ", " : "") + std::to_string(reader.U32());
            line += "]";
        }
        // The script number is shown only for local variables, though it is read from every
        // record.
        line += std::string(" ") + ScopeName(scope) + (scope == kbn::kScopeScriptLocal ? " script " + std::to_string(script) : "") +
                " category " + std::to_string(category);
        // The type decides how many bytes follow: 8 for an integer or a real, 2 plus the stored
        // length for a string. Another type reads nothing here, so the next record is taken to
        // start right after the dimensions.
        if (type == kbn::kTypeInt) {
            line += " = " + std::to_string(reader.I64());
        } else if (type == kbn::kTypeReal) {
            line += " = " + Real(reader.F64());
        } else if (type == kbn::kTypeString) {
            uint16_t length = reader.U16();
            std::span<const uint8_t> expr = reader.Take(length);
            std::optional<std::string> text = ExpressionText(expr);
            // An empty expression shows no value at all; one that cannot be decoded is shown as
            // hex bytes.
            if (length > 0) line += " = " + (text ? *text : HexBytes(expr));
        }
        if (!reader.Ok()) return Damaged(reader, out, "variable record " + std::to_string(i));
        out += line + (dims > kbn::kMaxDimensions ? "  (more than 8 dimensions)" : "") + "\n";
    }
    if (!reader.AtEnd()) out += "(" + std::to_string(reader.Remaining()) + " bytes follow the records)\n";
    return true;
}

bool DumpLabels(Bytes file, std::string& out) {
    ByteReader reader(file);
    reader.Seek(kbn::kLabelCountOffset);
    int32_t count = reader.I32();
    int32_t first[kbn::kLabelFirstIndexCount];
    for (int32_t& f : first) f = reader.I32();
    if (!reader.Ok()) return Damaged(reader, out, "the label file header");
    out += "labels: " + std::to_string(count) + "\n  first index by the top byte of the hash:";
    int shown = 0;
    for (size_t b = 0; b < kbn::kLabelFirstIndexCount; ++b) {
        // A first index at or past the count points to no label, so it is left out. With 12
        // labels, an entry of 12 is skipped and one of 11 is shown.
        if (first[b] >= count) continue;
        char entry[24];
        // The row breaks follow the number of entries shown, not b, so each full row has eight
        // entries however many were skipped.
        std::snprintf(entry, sizeof entry, "%s%02zx:%d", shown++ % 8 == 0 ? "\n    " : "  ", b, first[b]);
        out += entry;
    }
    out += shown == 0 ? " (every byte at the end)\n" : "\n";
    for (int32_t i = 0; i < count; ++i) {
        uint8_t length = reader.U8();
        // The name has no terminator: its length byte comes first, and the hash follows directly
        // after the name.
        std::span<const uint8_t> name = reader.Take(length);
        uint32_t hash = reader.U32();
        int32_t command = reader.I32();
        uint16_t script = reader.U16();
        uint8_t block = reader.U8();
        uint8_t loop = reader.U8();
        if (!reader.Ok()) return Damaged(reader, out, "label record " + std::to_string(i));
        std::string_view nameText(reinterpret_cast<const char*>(name.data()), name.size());
        // Only numbers go into the fixed buffer. The name can be 255 bytes long and is appended to
        // the string separately.
        char line[96];
        std::snprintf(line, sizeof line, " hash %08x script %u command %d block %u loop %u", hash, script, command, block, loop);
        // The hash is computed again from the stored name. A difference is noted beside the label
        // and the remaining labels are still listed.
        out += "  " + std::to_string(i) + " *" + ShowText(nameText) + line +
               (MurmurHash2(nameText) != hash ? "  (hash does not match the name)" : "") + "\n";
    }
    return true;
}

bool DumpErrorTable(Bytes file, std::string& out) {
    ByteReader reader(file);
    reader.Seek(kbn::kErrorTableCountOffset);
    int32_t count = reader.I32();
    // The entries start at a fixed header size, so this seek skips whatever lies between the count
    // and them.
    reader.Seek(kbn::kErrorTableHeaderSize);
    if (!reader.Ok()) return Damaged(reader, out, "the error table header");
    out += "error texts: " + std::to_string(count) + "\n";
    for (int32_t i = 0; i < count; ++i) {
        int32_t number = reader.I32();
        std::string_view text = reader.CString();
        // The check stands before the output, so the number of an entry whose text is cut off is
        // not printed.
        if (!reader.Ok()) return Damaged(reader, out, "entry " + std::to_string(i));
        out += "  " + std::to_string(number) + " " + QuoteText(text) + "\n";
    }
    return true;
}

// The fields are read in file order and checked once, before anything is printed. A file that is
// too short therefore gives only the damaged line and no partial configuration.
bool DumpConfig(Bytes file, std::string& out) {
    ByteReader reader(file);
    reader.Seek(kbn::kConfigWidthOffset);
    int32_t width = reader.I32();
    int32_t height = reader.I32();
    int32_t show = reader.I32();
    std::span<const uint8_t> images = reader.Take(8);
    std::span<const uint8_t> sounds = reader.Take(4);
    int32_t values[5];
    for (int32_t& v : values) v = reader.I32();
    int32_t reserved[3];
    for (int32_t& v : reserved) v = reader.I32();
    // The title length is found at its own offset and not by reading on from the reserved values;
    // the title bytes follow it directly.
    reader.Seek(kbn::kConfigTitleLengthOffset);
    uint16_t titleLength = reader.U16();
    std::span<const uint8_t> title = reader.Take(titleLength);
    if (!reader.Ok()) return Damaged(reader, out, "the configuration");
    // The bar marks the end of the first `used` codes. Eight codes 0 to 7 with used = 5 print as
    // "0 1 2 3 4 | 5 6 7".
    auto list = [](std::span<const uint8_t> codes, size_t used) {
        std::string s;
        for (size_t i = 0; i < codes.size(); ++i) s += (i ? " " : "") + std::to_string(codes[i]) + (i + 1 == used ? " |" : "");
        return s;
    };
    out += "configuration:\n  screen " + std::to_string(width) + " x " + std::to_string(height) +
           "\n  show at first frame " + std::to_string(show) + "\n  image extension order " + list(images, 5) +
           "\n  sound extension order " + list(sounds, 2) + "\n  threaded frames " + std::to_string(values[0]) +
           "\n  debug mode " + std::to_string(values[1]) + "\n  sound mode " + std::to_string(values[2]) +
           "\n  resizable " + std::to_string(values[3]) + "\n  framed " + std::to_string(values[4]) + "\n  reserved " +
           std::to_string(reserved[0]) + " " + std::to_string(reserved[1]) + " " + std::to_string(reserved[2]) +
           "\n  title " + QuoteText(std::string_view(reinterpret_cast<const char*>(title.data()), title.size())) + " (" +
           std::to_string(titleLength) + " bytes)\n";
    return true;
}

}  // namespace ksdump

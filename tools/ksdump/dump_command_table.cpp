/*
 * Turns a compiled command table into text: the commands with their arguments, the runtime error
 * texts, then the key map. One reader walks the file from front to back, because the records vary
 * in length and each begins where the one before it ended. A failed read breaks out of the loops,
 * and the check after the key map turns it into the damaged line.
 */
#include "common/byte_reader.h"
#include "common/kbn_layout.h"
#include "dumps.h"
#include "shown_text.h"

namespace ksdump {

namespace {

const char* KindName(uint8_t kind) {
    switch (kind) {
        case kbn::kValueNumeric: return "num";
        case kbn::kValueString: return "str";
        case kbn::kValueRaw: return "raw";
        default: return "none";
    }
}

}  // namespace

bool DumpCommandTable(Bytes file, std::string& out) {
    ByteReader reader(file);
    reader.Seek(kbn::kCommandTableCountOffset);
    int32_t count = reader.I32();
    reader.Seek(kbn::kCommandTableHeaderSize);
    out += "command table: " + std::to_string(count) + " commands\n";
    for (int32_t slot = 0; slot < count && reader.Ok(); ++slot) {
        std::string_view name = reader.CString();
        uint8_t args = reader.U8();
        if (!reader.Ok()) break;
        out += std::to_string(slot) + " " + ShowText(name) + "\n";
        // args is at most 255, so id reaches it and stops before the byte could wrap round to 0.
        for (uint8_t id = 0; id < args && reader.Ok(); ++id) {
            std::string_view argName = reader.CString();
            uint8_t kind = reader.U8();
            uint8_t range = reader.U8();
            if (!reader.Ok()) break;
            // A kind above kValueRaw prints as none, followed by its number in parentheses.
            out += "  " + std::to_string(id) + " " + (argName.empty() ? "-" : ShowText(argName)) + " " + KindName(kind) +
                   (kind > kbn::kValueRaw ? "(" + std::to_string(kind) + ")" : "") + " " + std::to_string(range) + "\n";
        }
    }
    if (reader.Ok()) out += "runtime error texts:\n";
    for (size_t i = 0; i < kbn::kRuntimeErrorTextCount && reader.Ok(); ++i) {
        std::string_view text = reader.CString();
        if (reader.Ok()) out += "  " + std::to_string(i) + " " + ShowText(text) + "\n";
    }
    std::span<const uint8_t> keys = reader.Take(kbn::kKeyMapSize);
    if (!reader.Ok()) {
        out += "damaged: the table ends at byte " + std::to_string(reader.Position()) + " of " +
               std::to_string(file.size()) + "\n";
        return false;
    }
    out += "key map (key -> input slot):\n";
    // The first kKeyMapReadEntries entries are listed whatever they hold; past them an entry of
    // 255 is left out.
    for (size_t key = 0; key < keys.size(); ++key)
        if (key < kbn::kKeyMapReadEntries || keys[key] != 255)
            out += "  " + std::to_string(key) + " -> " + std::to_string(keys[key]) + "\n";
    if (!reader.AtEnd()) out += "(" + std::to_string(reader.Remaining()) + " bytes follow the key map)\n";
    return true;
}

}  // namespace ksdump

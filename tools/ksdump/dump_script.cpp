/*
 * Prints a compiled script as one line of text for each command. DumpScript reads the header,
 * copies the four sections out of the file and transforms them into readable form, then hands them
 * to ScriptPrinter. The printer walks the command records and the line numbers side by side and
 * takes argument records from section 2 in sequence; those records point into section 3 for their
 * expressions. Text gathers in the caller's string as it goes, so whatever was readable before a
 * damaged place stays in the output.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "common/byte_reader.h"
#include "common/kbn_layout.h"
#include "dumps.h"
#include "expression_text.h"
#include "kbnwrite/command_language.h"
#include "kbnwrite/script_file.h"
#include "shown_text.h"

namespace ksdump {
using namespace kbnwrite;

namespace {

// The operator byte of an argument record is the index here, so the order is part of the format: 0
// is "=", 1 is "+=", 8 is "^=".
constexpr const char* kOperatorSymbols[] = {"=", "+=", "-=", "*=", "/=", "%=", "&=", "|=", "^="};

// mBytes[0] to mBytes[3] are what the messages call sections 1 to 4: command records, argument
// records, expression bytes and line numbers.
struct Sections {
    int32_t mCount = 0;
    std::array<std::vector<uint8_t>, 4> mBytes;
};

std::string OperatorSymbol(uint8_t op) {
    // The bound keeps a damaged byte from indexing past the table; 9, the first value without a
    // symbol, prints as "=(op 9)".
    return op < std::size(kOperatorSymbols) ? kOperatorSymbols[op] : "=(op " + std::to_string(op) + ")";
}

std::string TypePrefix(uint8_t type) {
    switch (type) {
        case kbn::kExprInt:
        case kbn::kExprStringInt: return "";
        case kbn::kExprReal: return "real: ";
        case kbn::kExprStringReal: return "realstr: ";
        default: return "type" + std::to_string(type) + ": ";
    }
}

class ScriptPrinter {
public:
    ScriptPrinter(const Sections& sections, std::string& out) : mSections(sections), mOut(out) {}

    // Returns false at once when a command or argument record is missing, because later commands
    // could not be located. An expression out of bounds only makes the final result false, and
    // printing goes on.
    bool Print() {
        const CommandLanguage& language = BuiltinCommandLanguage();
        ByteReader commands(mSections.mBytes[0]);
        ByteReader lines(mSections.mBytes[3]);
        // Runs on across commands, because a command record holds only the number of its
        // arguments. If the first command has 2 and the second has 3, the second one uses records
        // 2 to 4. Arguments must therefore be read even for a slot without a command.
        size_t argIndex = 0;
        bool ok = true;
        for (int32_t i = 0; i < mSections.mCount; ++i) {
            uint8_t slot = commands.U8();
            uint8_t argCount = commands.U8();
            uint16_t extra = commands.U16();
            int32_t line = lines.I32();
            if (!commands.Ok()) {
                mOut += "damaged: command " + std::to_string(i) + " lies past section 1\n";
                return false;
            }
            std::vector<ArgumentRecord> args;
            for (uint8_t a = 0; a < argCount; ++a) {
                ArgumentRecord record;
                if (!ReadArgument(argIndex++, record)) {
                    mOut += "damaged: the arguments of command " + std::to_string(i) + " lie past section 2\n";
                    return false;
                }
                args.push_back(record);
            }
            char head[40];
            // Missing line numbers do not stop the dump: the line is then shown as -1.
            std::snprintf(head, sizeof head, "%5d [line %4d] ", i, lines.Ok() ? line : -1);
            mOut += head;
            if (slot >= language.mCommands.size()) {
                mOut += "slot " + std::to_string(slot) + " (no such command)";
            } else {
                // Command stands before ok so that it still runs, and prints, after an earlier
                // command has failed.
                ok = Command(language.mCommands[slot], slot, args) && ok;
            }
            if (extra != 0)
                mOut += "  {extra " + std::to_string(extra) + ": " + std::to_string(kbn::ExtraIntCount(extra)) +
                        " int, " + std::to_string(kbn::ExtraRealCount(extra)) + " real, " +
                        std::to_string(kbn::ExtraStringCount(extra)) + " str}";
            mOut += "\n";
        }
        // Leftover argument bytes are mentioned but do not change the result. The std::min keeps
        // the unsigned subtraction from wrapping.
        if (argIndex * kbn::kArgRecordSize != mSections.mBytes[1].size())
            mOut += "(" + std::to_string(mSections.mBytes[1].size() - std::min(mSections.mBytes[1].size(), argIndex * kbn::kArgRecordSize)) +
                    " bytes of section 2 belong to no command)\n";
        return ok;
    }

private:
    bool ReadArgument(size_t index, ArgumentRecord& record) {
        ByteReader reader(mSections.mBytes[1]);
        reader.Seek(index * kbn::kArgRecordSize);
        record.mId = reader.U8();
        record.mUnused = reader.U8();
        record.mType = reader.U8();
        record.mOperator = reader.U8();
        record.mLength = reader.I32();
        record.mOffset = reader.I32();
        return reader.Ok();
    }

    // The expression bytes of a record, or false when they lie outside section 3.
    bool Expression(const ArgumentRecord& record, std::span<const uint8_t>& bytes) {
        const std::vector<uint8_t>& expressions = mSections.mBytes[2];
        // The length is compared with the room left after the offset, so no sum can overflow. With
        // 100 bytes, offset 90 and length 20 fail because 20 is more than 10, while offset 100
        // with length 0 passes as empty.
        if (record.mOffset < 0 || record.mLength < 0 || static_cast<size_t>(record.mOffset) > expressions.size() ||
            static_cast<size_t>(record.mLength) > expressions.size() - static_cast<size_t>(record.mOffset))
            return false;
        bytes = std::span<const uint8_t>(expressions).subspan(static_cast<size_t>(record.mOffset),
                                                               static_cast<size_t>(record.mLength));
        return true;
    }

    bool ExpressionText(const ArgumentRecord& record, std::string& text) {
        std::span<const uint8_t> bytes;
        if (!Expression(record, bytes)) {
            text = "<outside the expressions: offset " + std::to_string(record.mOffset) + ", length " +
                   std::to_string(record.mLength) + ">";
            return false;
        }
        // The qualified name is needed because this method hides the free function. An expression
        // that cannot be decoded is shown as hex bytes and still counts as success; only a range
        // outside section 3 returns false.
        std::optional<std::string> infix = ksdump::ExpressionText(bytes);
        text = TypePrefix(record.mType) + (infix ? *infix : HexBytes(bytes));
        return true;
    }

    bool Command(const CommandDefinition& command, uint8_t slot, const std::vector<ArgumentRecord>& args) {
        mOut += command.mName;
        if (slot == kbn::kSlotMessageEnd) {
            if (args.empty()) return true;
            const ArgumentRecord& r = args[0];
            // Here the record holds two plain numbers instead of an expression. Its first four
            // bytes form MARK1, lowest byte first: 1, 2, 0, 0 gives 1 + 2 * 256 = 513. The cast
            // keeps the top byte from being shifted into the sign of an int.
            uint32_t mark1 = r.mId | r.mUnused << 8 | r.mType << 16 | static_cast<uint32_t>(r.mOperator) << 24;
            mOut += " MARK1=" + std::to_string(static_cast<int32_t>(mark1)) + ", MARK2=" + std::to_string(r.mLength);
            return true;
        }
        // The message text lies in section 3 as bare characters, so it is quoted directly and not
        // decoded as an expression.
        if (slot == kbn::kSlotMessageText && args.size() == 1) {
            std::span<const uint8_t> bytes;
            if (!Expression(args[0], bytes)) {
                mOut += " <text outside the expressions>";
                return false;
            }
            mOut += " TEXT=" + QuoteText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            return true;
        }
        // The assignment is written as target, operator, value; the operator comes from the record
        // of the target.
        if (slot == kbn::kSlotLet && args.size() == 2) {
            std::string target, value;
            bool ok = ExpressionText(args[0], target) && ExpressionText(args[1], value);
            mOut += " " + target + " " + OperatorSymbol(args[0].mOperator) + " " + value;
            return ok;
        }
        bool ok = true;
        for (size_t a = 0; a < args.size(); ++a) {
            const ArgumentRecord& r = args[a];
            mOut += a == 0 ? " " : ", ";
            // The definition is found by the id in the record, not by the position in the list. An
            // id without a definition or name prints as "#" and the number.
            const ArgumentDefinition* def = r.mId < command.mArgs.size() ? &command.mArgs[r.mId] : nullptr;
            mOut += def && !def->mName.empty() ? def->mName : "#" + std::to_string(r.mId);
            // For this kind mLength is a value and not a byte count, so it has to be handled
            // before ExpressionText would use it as a length.
            if (def && def->mKind == kValueUnevaluated) {
                mOut += "->" + std::to_string(r.mLength);
                continue;
            }
            // A goto whose mLength has a kResolvedLabelTest bit set carries a label number in the
            // masked bits, and there is no expression to look up.
            if (slot == kbn::kSlotGoto && (static_cast<uint32_t>(r.mLength) & kbn::kResolvedLabelTest)) {
                mOut += "=<label " + std::to_string(static_cast<uint32_t>(r.mLength) & kbn::kResolvedLabelMask) + ">";
                continue;
            }
            std::string text;
            ok = ExpressionText(r, text) && ok;
            mOut += OperatorSymbol(r.mOperator) + text;
        }
        return ok;
    }

    const Sections& mSections;
    std::string& mOut;
};

}  // namespace

bool DumpScript(Bytes file, std::string& out) {
    ByteReader reader(file);
    reader.Seek(kbn::kScriptCommandCountOffset);
    Sections sections;
    sections.mCount = reader.I32();
    std::array<int32_t, 4> sizes{};
    for (int32_t& size : sizes) size = reader.I32();
    if (!reader.Ok() || file.size() < kbn::kScriptHeaderSize) {
        out += "damaged: the header is shorter than 32 bytes\n";
        return false;
    }
    out += "compiled script: " + std::to_string(sections.mCount) + " commands; sections " + std::to_string(sizes[0]) +
           " + " + std::to_string(sizes[1]) + " + " + std::to_string(sizes[2]) + " + " + std::to_string(sizes[3]) +
           " bytes\n";
    reader.Seek(kbn::kScriptHeaderSize);
    for (size_t s = 0; s < sizes.size(); ++s) {
        // A negative size must not reach the cast, which would turn it into a huge count; it
        // becomes an empty span and the next test rejects it.
        std::span<const uint8_t> bytes = sizes[s] < 0 ? std::span<const uint8_t>() : reader.Take(static_cast<size_t>(sizes[s]));
        if (!reader.Ok() || sizes[s] < 0) {
            out += "damaged: section " + std::to_string(s + 1) + " runs past the end of the file\n";
            return false;
        }
        // The transform works in place and the file is read-only, hence the copy. The printer
        // expects the sections after this step.
        sections.mBytes[s].assign(bytes.begin(), bytes.end());
        ScrambleScriptSection(sections.mBytes[s]);
    }
    bool ok = true;
    // The sign is tested before the count is cast. Ten commands need 40 bytes in section 1 and
    // again in section 4; on a mismatch the commands are still printed as far as they go.
    if (sections.mCount < 0 || static_cast<size_t>(sizes[0]) != static_cast<size_t>(sections.mCount) * kbn::kCommandRecordSize ||
        sizes[3] != sizes[0]) {
        out += "damaged: sections 1 and 4 do not hold 4 bytes for each of the commands\n";
        ok = false;
    }
    if (!reader.AtEnd()) out += "(" + std::to_string(reader.Remaining()) + " bytes follow the sections)\n";
    if (sections.mCount < 0) return false;
    // Print comes first so that a size mismatch found above does not suppress the listing.
    return ScriptPrinter(sections, out).Print() && ok;
}

}  // namespace ksdump

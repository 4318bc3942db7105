/*
 * Builds a compiled script from its records. The four sections are serialized into separate
 * writers first, because the header in front of them needs their sizes; then the tag, the counts
 * and the padding are written and the sections follow in order, scrambled on request.
 */
#include "script_file.h"

#include "byte_writer.h"
#include "common/format_keys.h"
#include "common/kbn_layout.h"

namespace kbnwrite {

void ScrambleScriptSection(std::span<uint8_t> section) {
    constexpr std::array<uint8_t, 4> key = ScriptKeyBytes();
    // The four-byte key repeats along the section: the byte at index 5 is XORed with key[1].
    for (size_t i = 0; i < section.size(); ++i) section[i] ^= key[i % key.size()];
}

std::vector<uint8_t> WriteScriptFile(const ScriptData& data) {
    std::array<ByteWriter, kbn::kScriptSectionCount> sections;
    for (const CommandRecord& command : data.mCommands) {
        sections[0].U8(command.mSlot);
        sections[0].U8(command.mArgCount);
        sections[0].U16(command.mExtra);
    }
    for (const ArgumentRecord& arg : data.mArgs) {
        sections[1].U8(arg.mId);
        sections[1].U8(arg.mUnused);
        sections[1].U8(arg.mType);
        sections[1].U8(arg.mOperator);
        sections[1].I32(arg.mLength);
        sections[1].I32(arg.mOffset);
    }
    sections[2].Bytes(data.mExpressions);
    for (int32_t line : data.mLines) sections[3].I32(line);

    ByteWriter out;
    out.Bytes(data.mTag);
    out.I32(data.mCommandCount.value_or(static_cast<int32_t>(data.mCommands.size())));
    for (size_t s = 0; s < sections.size(); ++s)
        out.I32(data.mSectionSizes[s].value_or(static_cast<int32_t>(sections[s].Size())));
    out.Zeros(kbn::kScriptHeaderSize - out.Size());
    for (ByteWriter& section : sections) {
        std::vector<uint8_t> bytes = section.Take();
        // Scrambling happens per section before joining, so the key restarts at the section's
        // first byte even when the length of the previous one is not a multiple of four.
        if (data.mScramble) ScrambleScriptSection(bytes);
        out.Bytes(bytes);
    }
    return out.Take();
}

}  // namespace kbnwrite

/*
 * Builds the command table file in two steps. CommandTableFromLanguage copies a language into
 * plain data, which a caller may alter, and WriteCommandTableFile lays that data out as bytes:
 * header, commands with their arguments, error texts, key map.
 */
#include "command_table_file.h"

#include "byte_writer.h"
#include "common/cp932.h"
#include "common/kbn_layout.h"

namespace kbnwrite {

CommandTableData CommandTableFromLanguage(const CommandLanguage& language) {
    CommandTableData data;
    for (const CommandDefinition& command : language.mCommands) {
        CommandTableData::Entry entry;
        entry.mName = command.mName;
        for (const ArgumentDefinition& arg : command.mArgs) entry.mArgs.push_back({arg.mName, arg.mKind, arg.mRange});
        data.mEntries.push_back(std::move(entry));
    }
    // Only these texts are converted; command and argument names are copied byte for byte.
    for (const std::string& text : language.mRuntimeErrorTexts) data.mRuntimeErrorTexts.push_back(Utf8ToCp932(text));
    data.mKeyMap = language.mKeyMap;
    return data;
}

std::vector<uint8_t> WriteCommandTableFile(const CommandTableData& data) {
    ByteWriter out;
    out.Bytes(data.mTag);
    out.I32(data.mCount.value_or(static_cast<int32_t>(data.mEntries.size())));
    // Tag and count must fit in the header size, or this unsigned subtraction would wrap.
    out.Zeros(kbn::kCommandTableHeaderSize - out.Size());
    for (const CommandTableData::Entry& entry : data.mEntries) {
        out.CString(entry.mName);
        // The cast keeps the low 8 bits, so a list of up to 255 arguments is counted exactly.
        out.U8(entry.mArgCount.value_or(static_cast<uint8_t>(entry.mArgs.size())));
        for (const CommandTableData::Descriptor& arg : entry.mArgs) {
            out.CString(arg.mName);
            out.U8(arg.mKind);
            out.U8(arg.mRange);
        }
    }
    for (const std::string& text : data.mRuntimeErrorTexts) out.CString(text);
    out.Bytes(data.mKeyMap);
    return out.Take();
}

}  // namespace kbnwrite

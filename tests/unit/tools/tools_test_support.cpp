/*
 * Gives the tool tests a way to assemble sources held in memory and to look into the result.
 * AssembleSources and AssembleBody produce the compiled data, ScriptOf picks one script out of it,
 * and ReadScript splits that file into commands, arguments, expressions and line numbers.
 * FirstArgOf and ExpressionOf then lead from a command to its arguments and on to their bytes,
 * which Hex makes readable for comparisons.
 */
#include "tools_test_support.h"

#include <cstdio>

#include "common/byte_reader.h"
#include "common/kbn_layout.h"
#include "ksasm/assembler.h"

using namespace kbnwrite;
using namespace ksasm;

bool AssembleSources(const std::vector<std::pair<std::string, std::string>>& files, CompiledData& out,
                     std::vector<std::string>& errors) {
    std::vector<SourceFile> sources;
    for (const auto& [name, text] : files) sources.push_back({name, name, text});
    // The test's own files are searched before the built-in includes, so a test can replace a
    // built-in one by giving a file its name.
    auto includes = [&files](const std::string&, const std::string& name, std::string& path, std::string& text) {
        for (const auto& [fileName, fileText] : files)
            if (fileName == name) {
                path = fileName;
                text = fileText;
                return true;
            }
        path = name;
        return FindBuiltinInclude(name, text);
    };
    return Assemble(sources, includes, out, errors);
}

bool AssembleBody(const std::string& body, CompiledData& out, std::vector<std::string>& errors) {
    return AssembleSources({{"t.kss", "*SYSTEM_START\n" + body}}, out, errors);
}

bool ReadScript(const std::vector<uint8_t>& file, ScriptData& out) {
    out = ScriptData{};
    ByteReader header(file);
    header.Seek(kbn::kScriptCommandCountOffset);
    int32_t count = header.I32();
    int32_t sizes[4];
    for (int32_t& s : sizes) s = header.I32();
    if (!header.Ok() || count < 0) return false;
    size_t at = kbn::kScriptHeaderSize;
    std::vector<uint8_t> sections[4];
    for (int s = 0; s < 4; ++s) {
        // Sizes come from the file, so a negative one or one reaching past the end is refused
        // before anything is copied.
        if (sizes[s] < 0 || at + static_cast<size_t>(sizes[s]) > file.size()) return false;
        sections[s].assign(file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(sizes[s])));
        // Sections are stored scrambled, and the same function restores them. It works on the copy
        // and leaves the file's bytes alone.
        ScrambleScriptSection(sections[s]);
        at += static_cast<size_t>(sizes[s]);
    }
    ByteReader commands(sections[0]), args(sections[1]), lines(sections[3]);
    for (int32_t i = 0; i < count; ++i) {
        CommandRecord c;
        c.mSlot = commands.U8();
        c.mArgCount = commands.U8();
        c.mExtra = commands.U16();
        out.mCommands.push_back(c);
        out.mLines.push_back(lines.I32());
    }
    // The header has a count for commands but none for arguments, so records of 12 bytes are read
    // until the section ends or a read fails.
    while (!args.AtEnd() && args.Ok()) {
        ArgumentRecord r;
        r.mId = args.U8();
        r.mUnused = args.U8();
        r.mType = args.U8();
        r.mOperator = args.U8();
        r.mLength = args.I32();
        r.mOffset = args.I32();
        out.mArgs.push_back(r);
    }
    out.mExpressions = sections[2];
    return commands.Ok() && lines.Ok() && args.Ok();
}

ScriptData ScriptOf(const CompiledData& data, int n) {
    char name[32];
    std::snprintf(name, sizeof name, kbn::kScriptNameFormat, n);
    ScriptData script;
    // A script number without a file gives an empty ScriptData.
    if (const CompiledFile* file = data.Find(name)) ReadScript(file->mBytes, script);
    return script;
}

std::vector<uint8_t> ExpressionOf(const ScriptData& script, size_t arg) {
    const ArgumentRecord& r = script.mArgs.at(arg);
    auto begin = script.mExpressions.begin() + r.mOffset;
    return std::vector<uint8_t>(begin, begin + r.mLength);
}

size_t FirstArgOf(const ScriptData& script, size_t command) {
    size_t index = 0;
    // Arguments lie in one list in command order. With counts 2, 0 and 3, the arguments of command
    // 2 start at index 2.
    for (size_t i = 0; i < command; ++i) index += script.mCommands.at(i).mArgCount;
    return index;
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    std::string out;
    char buffer[4];
    for (uint8_t b : bytes) {
        std::snprintf(buffer, sizeof buffer, "%02x", b);
        out += buffer;
    }
    return out;
}

#pragma once
// The command language as tools/commands.def defines it: per command slot the command's name
// and its arguments in argument-id order (name, value kind, range code), the texts for the
// runtime error codes and the key map. The assembler compiles against it, ksdump names what
// it shows with it, and the command table file "ksbin\ksc.kbn" is written from it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kbnwrite {

// A value kind that the argument fetch records but never evaluates (the jump targets of the
// block commands); the file format allows any kind other than 0, 1 and 2 for that.
inline constexpr uint8_t kValueUnevaluated = 3;

struct ArgumentDefinition {
    std::string mName;  // empty for an id the command does not use
    uint8_t mKind = 0;  // kbn::kValueNumeric, kValueString, kValueRaw or kValueUnevaluated
    uint8_t mRange = 0; // range code 0..28
};

struct CommandDefinition {
    std::string mName;
    std::vector<ArgumentDefinition> mArgs;  // index = argument id
};

struct KeyName {
    uint8_t mKey;
    std::string mName;
};

struct CommandLanguage {
    std::vector<CommandDefinition> mCommands;    // index = command slot
    std::vector<std::string> mRuntimeErrorTexts; // UTF-8, index = runtime error code
    std::array<uint8_t, 256> mKeyMap{};          // key number -> input slot
    std::vector<KeyName> mKeyNames;
};

// Parses the text of a definition file. On a mistake returns false with "line N: message".
bool ParseCommandLanguage(std::string_view text, CommandLanguage& out, std::string& error);

// The language of tools/commands.def as this build embeds it (parsed once).
const CommandLanguage& BuiltinCommandLanguage();

// The slot of a command name, or -1.
int FindCommand(const CommandLanguage& language, std::string_view name);
// The argument id of a name within a command, or -1 (empty names never match).
int FindArgument(const CommandDefinition& command, std::string_view name);

}  // namespace kbnwrite

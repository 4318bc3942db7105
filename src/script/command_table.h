#pragma once
// The command table "ksbin\ksc.kbn": per command slot its name and argument descriptors
// (keyword, value kind, range code), the 37 runtime error texts and the key map. The names
// are views into the file's bytes, which are kept for the whole run.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/kbn_layout.h"

struct ArgumentDescriptor {
    std::string_view mName;
    uint8_t mKind;   // kbn::kValueNumeric, kValueString, kValueRaw, or stored only
    uint8_t mRange;  // range code 0..28
};

struct CommandDescriptor {
    std::string_view mName;
    uint32_t mFirstArg;  // index of the first descriptor in CommandTable::mArgs
    uint32_t mArgCount;
};

struct CommandTable {
    std::vector<uint8_t> mFile;
    std::vector<CommandDescriptor> mCommands;
    std::vector<ArgumentDescriptor> mArgs;
    std::array<std::string_view, kbn::kRuntimeErrorTextCount> mRuntimeErrorTexts{};
    std::array<uint8_t, kbn::kKeyMapSize> mKeyMap{};
    bool mLoaded = false;
};

// Reads the command table through the resource sources and binds the script machine's own
// command slots: 0 ok, -1 failed (reported).
int LoadCommandTable();
// Takes the command table from the bytes of a "ksc.kbn" file: 0 ok, -1 damaged (901040).
int ParseCommandTable(std::vector<uint8_t> file);

// Read access; a slot or id the table does not describe gives an empty name and no descriptor.
std::string_view CommandName(uint32_t slot);
const ArgumentDescriptor* FindArgumentDescriptor(uint32_t slot, uint32_t id);
std::string_view ArgumentName(uint32_t slot, uint32_t id);
std::string_view RuntimeErrorText(int32_t errorCode);
uint8_t KeyMapSlot(uint32_t keyNumber);

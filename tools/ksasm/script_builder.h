#pragma once
// Collects the commands of one compiled script in order and lays them out as the four
// sections of the script file. Jump targets are filled in once the block they belong to is
// closed, so an argument can be patched after its command was emitted.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "kbnwrite/script_file.h"

namespace ksasm {
using namespace kbnwrite;

struct BuiltArgument {
    uint8_t mId = 0;
    uint8_t mType = 0;
    uint8_t mOperator = 0;
    std::vector<uint8_t> mExpression;  // written to section 3
    bool mIsTarget = false;            // a jump target: the length field holds mTarget
    int32_t mTarget = 0;
    // A record whose first eight bytes the compiler sets itself (MESSAGE_END's marks).
    bool mIsMarks = false;
    uint32_t mMark1 = 0;
    uint32_t mMark2 = 0;
};

struct BuiltCommand {
    uint8_t mSlot = 0;
    uint16_t mExtra = 0;
    int32_t mLine = 0;
    std::vector<BuiltArgument> mArgs;  // in record order
};

class ScriptBuilder {
public:
    // Appends a command and returns its command index.
    size_t Emit(BuiltCommand command);
    size_t NextIndex() const { return mCommands.size(); }
    void SetTarget(size_t command, size_t arg, int32_t target) { mCommands[command].mArgs[arg].mTarget = target; }

    ScriptData Finish() const;

private:
    std::vector<BuiltCommand> mCommands;
};

}  // namespace ksasm

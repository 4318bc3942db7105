#pragma once
// Compiled scripts "ksbin\kst%05d.kbn": read once, unscrambled, checked and indexed into a
// ScriptImage the first time a thread needs the script number, and kept for the run.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "script/command_step.h"

// One argument record of section 2, decoded at load time.
struct ArgumentRecord {
    uint8_t mId;
    uint8_t mUnused;
    uint8_t mType;      // expression type 1..4; GOSUB id 0: low byte of the resolved label
    uint8_t mOperator;  // LET operator; GOSUB id 0: high byte of the resolved label
    int32_t mLength;    // expression length, or a command index written by the compiler
    int32_t mOffset;    // offset of the expression in section 3
};

// What an ExecContext copies from the image of its current script so that a step reads it
// without indirection.
struct ScriptView {
    CommandStep* mSteps = nullptr;
    const uint16_t* mExtra = nullptr;
    const uint8_t* mArgCount = nullptr;
    const ArgumentRecord* const* mArgs = nullptr;  // first record of each command
    const uint8_t* mExprBase = nullptr;
    uint32_t mExprSize = 0;
    const int32_t* mLines = nullptr;
    int32_t mCommandCount = 0;
};

struct ScriptImage {
    bool mLoaded = false;  // false: the load failed (reported) or has not happened
    int32_t mCommandCount = 0;
    std::vector<uint8_t> mFile;  // unscrambled file; section 3 lives here
    std::vector<CommandStep> mSteps;  // one per command, and the one after the last
    std::vector<uint16_t> mExtra;
    std::vector<uint8_t> mArgCount;
    std::vector<uint8_t> mSlot;
    std::vector<ArgumentRecord> mRecords;
    std::vector<const ArgumentRecord*> mArgs;
    std::vector<int32_t> mLines;
    uint32_t mExprOffset = 0;
    uint32_t mExprSize = 0;
    ScriptView mView;
};

// "ksbin\kst00007.kbn" for script 7.
std::string ScriptFileName(uint32_t scriptNumber);

// Ensures the image of the script exists: 1 loaded (now or before), 0 the file could not be
// found, read or was damaged (reported once, when the load was tried). The number must be
// below the script count of the script list.
int LoadScriptFile(uint32_t scriptNumber);
// Builds the image of script n from the bytes of its file (scrambled as stored):
// 1 ok, 0 damaged (901040 naming the file).
int BuildScriptImage(uint32_t scriptNumber, std::vector<uint8_t> file);

// The image of a loaded script, or null.
const ScriptImage* FindScriptImage(uint32_t scriptNumber);

// Whether a record's expression lies inside section 3 of the view.
inline bool ExpressionInView(const ScriptView& view, const ArgumentRecord& record) {
    return record.mOffset >= 0 && record.mLength >= 0 &&
           static_cast<uint64_t>(record.mOffset) + static_cast<uint64_t>(record.mLength) <= view.mExprSize;
}

// The expression bytes of an argument record of the view, checked against section 3; an
// empty span and false (after reporting 901040 with location) when the record points outside.
bool ArgumentExpression(const ScriptView& view, const ArgumentRecord& record, std::span<const uint8_t>& out);

// XOR with the ScriptKey, restarting at key byte 0 (the scrambling is its own inverse).
void UnscrambleSection(uint8_t* bytes, size_t size);

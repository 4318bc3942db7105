#pragma once
// What a command that prepares itself learns about its command the first time it runs (the
// commands of a compiled script never change): its jump targets, its target variable, its
// values as prepared integer programs. The command's step then runs an executor chosen for
// what the plan holds; the executors leave to the command's handler whatever the plan cannot
// do, from the start of the command, so the handler reports as it always does.

#include <array>
#include <cstdint>

#include "commands/prepared_text.h"
#include "commands/prepared_value.h"
#include "script/command_step.h"
#include "script/label_index.h"
#include "script/variable_store.h"

// The places a call passes or returns, by kind: 0 integers, 1 reals, 2 texts.
inline constexpr size_t kCallKinds = 3;

struct CommandPlan {
    uint32_t mIndex = 0;    // the command's index in its script
    uint8_t mOperator = 0;  // LET: the assignment operator
    uint8_t mTargetKind = 0;
    uint32_t mVariable = 0;  // LET: the target variable; ARRAY: the source
    uint32_t mEntryVariable = 0;  // ARRAY: the destination
    int32_t mElse = 0;       // IF: the else target and the end; LOOP: the end
    int32_t mEnd = 0;
    const LabelEntry* mLabel = nullptr;  // GOSUB: the label
    int32_t mLine = 0;                   // GOSUB: the command's source line
    // The binding of the plan's variables in mEpoch (LET: its target's entry and element);
    // not ready when this epoch's runs need the handler, not fast when they need more than
    // the value forms.
    uint64_t mEpoch = 0;
    bool mReady = false;
    uint64_t mFastEpoch = 0;  // mEpoch when the value forms do the whole run, else 0
    VariableEntry* mEntry = nullptr;
    int64_t* mCell = nullptr;
    int64_t mElement = 0;  // LET of a text: the target element
    PreparedInt mTarget;  // LET: the flat index of an element named by subscripts
    PreparedValue mValue;  // LET: the value; IF, ELSE: the condition; LOOP: the count
    // LET of a text: the value; IF comparing texts: the left side; the buffer they and ARRAY's
    // substring are made in.
    PreparedText mText;
    std::string mJoined;
    PreparedText mOtherText;  // IF comparing texts: the right side
    // GOSUB and RETURN: the integer values by place (none when absent) and the counts;
    // ARRAY: SUBSTRING, POSITION and LENGTH.
    std::array<PreparedValue, kCallParameters> mInts;
    std::array<uint8_t, kCallParameters> mIntGiven{};
    std::array<uint8_t, kCallKinds> mCounts{};
    bool mCopyValues = false;
};

// Keeps the plan of the running command for the run (plans never move), with its index.
CommandPlan& KeepPlan(CommandPlan plan);

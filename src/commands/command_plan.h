#pragma once
// What LET and IF prepare about each of their commands the first time it runs (the commands
// of a compiled script never change): the target variable of a LET and the prepared integer
// programs of its value or of an IF's condition. A command that cannot be prepared is marked
// so and always takes the general path.

#include <cstdint>
#include <vector>

#include "commands/prepared_expression.h"
#include "script/script_image.h"

inline constexpr uint8_t kPlanUnmade = 0;
inline constexpr uint8_t kPlanPrepared = 1;
inline constexpr uint8_t kPlanGeneral = 2;

struct CommandPlan {
    uint8_t mState = kPlanUnmade;
    uint8_t mOperator = 0;  // LET: the assignment operator
    bool mIndexed = false;  // LET: the target names an element by subscripts
    uint32_t mVariable = 0; // LET: the target variable
    int32_t mElse = 0;      // IF: the else target and the end
    int32_t mEnd = 0;
    PreparedInt mTarget;    // LET: the flat index of an indexed target
    PreparedInt mValue;     // LET: the value; IF: the condition
};

// The plans of one loaded script, for the image they were made from.
struct ScriptPlans {
    const ArgumentRecord* const* mArgs = nullptr;
    std::vector<CommandPlan> mPlans;
};

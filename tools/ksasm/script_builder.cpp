/*
 * Stores commands in the order they are emitted and flattens them into the parallel lists of a
 * script. Emit returns an index through which SetTarget can patch a jump later, so Finish has to
 * run after the last patch.
 */
#include "script_builder.h"

namespace ksasm {

size_t ScriptBuilder::Emit(BuiltCommand command) {
    mCommands.push_back(std::move(command));
    return mCommands.size() - 1;
}

ScriptData ScriptBuilder::Finish() const {
    ScriptData data;
    for (const BuiltCommand& command : mCommands) {
        data.mCommands.push_back({command.mSlot, static_cast<uint8_t>(command.mArgs.size()), command.mExtra});
        data.mLines.push_back(command.mLine);
        for (const BuiltArgument& arg : command.mArgs) {
            ArgumentRecord record;
            // Taken before the expression is appended, so it marks where those bytes begin: after
            // a first expression of 4 bytes, the second gets offset 4.
            record.mOffset = static_cast<int32_t>(data.mExpressions.size());
            if (arg.mIsMarks) {
                // The first mark is spread over four fields, lowest byte first: 0x04030201 gives
                // 1, 2, 3 and 4.
                record.mId = static_cast<uint8_t>(arg.mMark1);
                record.mUnused = static_cast<uint8_t>(arg.mMark1 >> 8);
                record.mType = static_cast<uint8_t>(arg.mMark1 >> 16);
                record.mOperator = static_cast<uint8_t>(arg.mMark1 >> 24);
                record.mLength = static_cast<int32_t>(arg.mMark2);
            } else {
                record.mId = arg.mId;
                record.mType = arg.mType;
                record.mOperator = arg.mOperator;
                record.mLength = arg.mIsTarget ? arg.mTarget : static_cast<int32_t>(arg.mExpression.size());
                data.mExpressions.insert(data.mExpressions.end(), arg.mExpression.begin(), arg.mExpression.end());
            }
            data.mArgs.push_back(record);
        }
    }
    return data;
}

}  // namespace ksasm

#pragma once
// The ExecContext: the complete state of one cooperative script thread, the payload of a
// thread node.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "script/script_image.h"

struct BlockRecord {
    uint8_t mSavedLoopDepth = 0;
    int32_t mHead = 0;  // command index of the IF that opened the block
    int32_t mEnd = 0;   // command index of the block's end
};

struct LoopRecord {
    uint8_t mSavedBlockDepth = 0;
    int32_t mBody = 0;  // first command of the loop body
    int32_t mEnd = 0;   // command index of the LOOP_END
    int64_t mCounter = 0;
    int64_t mCount = 0;  // -1: endless
};

inline constexpr size_t kCallParameters = 16;

// What was passed to one call level, where the call made from it returns, and what that call
// returned.
struct CallFrame {
    uint8_t mSavedBlockDepth = 0;
    uint8_t mSavedLoopDepth = 0;
    int32_t mReturnIndex = 0;
    uint16_t mReturnScript = 0;
    int32_t mLine = 0;
    std::array<int64_t, kCallParameters> mIntParams{};
    std::array<double, kCallParameters> mRealParams{};
    std::array<std::string, kCallParameters> mStringParams;
    std::array<int64_t, kCallParameters> mIntReturns{};
    std::array<double, kCallParameters> mRealReturns{};
    std::array<std::string, kCallParameters> mStringReturns;
    // Counts and given flags: [0] integers, [1] reals, [2] strings.
    std::array<uint8_t, 3> mParamCounts{};
    std::array<std::array<uint8_t, kCallParameters>, 3> mParamGiven{};
    std::array<uint8_t, 3> mReturnCounts{};
    std::array<std::array<uint8_t, kCallParameters>, 3> mReturnGiven{};
};

inline constexpr size_t kNestingLimit = 64;
inline constexpr size_t kStartValues = 16;

struct ExecContext {
    uint64_t mPassStamp = 0;
    uint8_t mIsSystem = 0;
    uint8_t mMessageWait = 0;
    uint8_t mEnabled = 1;
    uint8_t mRunning = 1;
    std::array<int32_t, 2> mMessageMarks{};
    int32_t mFrameWait = 0;
    uint32_t mWaitUntil = 0;
    int32_t mCommandIndex = 0;
    ScriptView mImage;
    uint16_t mScript = 0;
    int8_t mBlockDepth = 0;
    std::array<BlockRecord, kNestingLimit> mBlocks{};
    int8_t mCallDepth = 0;
    std::array<std::unique_ptr<CallFrame>, kNestingLimit> mFrames;
    int8_t mLoopDepth = 0;
    std::array<LoopRecord, kNestingLimit> mLoops{};
    std::array<int64_t, kStartValues> mStartInts{};
    std::array<double, kStartValues> mStartReals{};
    std::array<std::string, kStartValues> mStartStrings;
};

struct ObjectNode;

// A zeroed context with call frame 0, enabled and running, attached as the node's payload.
ExecContext* CreateExecContext(ObjectNode* node);
// The payload destructor of thread nodes.
void DestroyExecContext(void* payload);
// The call frame of a level, created when absent; null for a level outside 0..63.
CallFrame* EnsureCallFrame(ExecContext& context, int32_t level);
// The same for a level inside 0..63.
inline CallFrame& CallFrameAt(ExecContext& context, int32_t level) {
    std::unique_ptr<CallFrame>& frame = context.mFrames[static_cast<size_t>(level)];
    return frame ? *frame : *EnsureCallFrame(context, level);
}
// The frame of a level when it exists; null otherwise.
inline const CallFrame* FindCallFrame(const ExecContext& context, int32_t level) {
    if (level < 0 || level >= static_cast<int32_t>(kNestingLimit)) return nullptr;
    return context.mFrames[static_cast<size_t>(level)].get();
}
// Loads the script and points the context at its image: true, or false after the failure was
// reported (a missing, unreadable or damaged script file stops the thread).
bool AttachScript(ExecContext& context, uint32_t scriptNumber);

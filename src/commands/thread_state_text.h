#pragma once
// The thread state text: a zero-free byte string that carries a thread's position and its
// three stacks, so that a script can keep a thread in a string variable (and a save file) and
// start a thread from it again. THREAD_GET writes it, THREAD_START restores it.
//
// Numbers are hexadecimal digits spelled with the letters "a".."p", most significant first:
//   tag 01 02 .. 08 | hex2 B | B x (hex2 saved loop depth, hex8 head, hex8 end)
//   | hex2 D | D x (hex2 saved block depth, hex2 saved loop depth, hex8 return index, "aaaa",
//   hex4 return script) | hex2 M | M x (hex2 saved block depth, hex8 body, hex8 end,
//   hex8 counter, hex8 count) | hex8 message mark | hex8 command index | hex8 n | n name bytes

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/exec_context.h"

struct ThreadStateCall {
    uint8_t mSavedBlockDepth;
    uint8_t mSavedLoopDepth;
    int32_t mReturnIndex;
    uint16_t mReturnScript;
};

struct ThreadState {
    std::vector<BlockRecord> mBlocks;
    std::vector<ThreadStateCall> mCalls;
    std::vector<LoopRecord> mLoops;
    int32_t mMessageMark = 0;
    int32_t mCommandIndex = 0;
    std::string mScriptName;
};

inline constexpr size_t kThreadStateNameLimit = 262;

// The text of a context; `scriptName` is the source name of its current script.
std::string ThreadStateText(const ExecContext& context, std::string_view scriptName);

// Reads a text. False when it is damaged: a wrong tag, a depth above 63, a letter outside
// "a".."p", a part running past the end, or a name longer than 262 bytes.
bool ParseThreadState(std::string_view text, ThreadState& out);

// Gives a context the position and stacks of a parsed text (the script is the caller's).
void ApplyThreadState(ExecContext& context, const ThreadState& state);

// Restores a context from a text: 0, or -1 after a report (900000 for a damaged text, 102130
// naming `command` and the name when no script has that source name); a refused text
// restores nothing.
int RestoreThreadState(ExecContext& context, std::string_view text, std::string_view command);

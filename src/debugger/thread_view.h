#pragma once
// The script threads of the object tree as the front end's threads, and each thread's GOSUB
// stack as its stack frames. A thread's id follows its path in the thread tree (a thread that
// is started again under the same name keeps its id); ids are given in the order the threads
// are first seen. A frame's id holds its thread's id and its call level.

#include <cstdint>
#include <string>
#include <vector>

#include "debugger/protocol_message.h"

struct ExecContext;
struct ObjectNode;

struct FramePlace {
    int32_t mLevel = 0;  // call level, 0 at the bottom
    uint32_t mScript = 0;
    int32_t mCommand = 0;
};

inline constexpr int64_t kLevelsPerThread = 64;

// The thread nodes in the order of the tree.
std::vector<ObjectNode*> ListThreads();
int32_t ThreadIdOf(const ObjectNode& thread);
// The thread of an id, or null when it has ended.
ObjectNode* FindThread(int64_t id);
ExecContext* ContextOfThread(ObjectNode* thread);
std::string ThreadName(const ObjectNode& thread);

// The frames of a thread, the innermost first. The innermost stands at the command the thread
// runs next, or, for the thread stopped by an error report, at the failing command; the others
// at the GOSUB of each call.
std::vector<FramePlace> FramesOf(ObjectNode& thread);
// The thread and place of a frame id; false when the frame is gone.
bool FindFrame(int64_t frameId, ObjectNode*& thread, FramePlace& place);

Json ThreadsBody();
Json StackTraceBody(const Json& arguments);

/*
 * Finds the script threads in the object tree and describes their call stacks for the front end.
 * ThreadIdOf gives a thread a number tied to its path, and StackTraceBody packs that number and a
 * call level into one frame id, which FindFrame takes apart again. Threads are looked up afresh
 * for each request, so an id whose thread has gone finds nothing. FramesOf reads the live context,
 * corrected by g_Stop for the thread that is held.
 */
#include "debugger/thread_view.h"

#include <algorithm>

#include "common/cp932.h"
#include "debugger/source_places.h"
#include "debugger/state.h"
#include "script/exec_context.h"
#include "script/object_tree.h"
#include "script/state.h"

namespace {

// Goes depth first through the folders, keeping the order of the siblings. Nodes without a payload
// are left out, so a listed thread has a context.
void CollectThreads(ObjectNode* group, std::vector<ObjectNode*>& out) {
    for (ObjectNode* child = group->mFirstChild; child != nullptr; child = child->mNext) {
        if (child->mKind == kNodeFolder) CollectThreads(child, out);
        else if (child->mPayloadKind == PayloadKind::Thread && child->mPayload != nullptr) out.push_back(child);
    }
}

// Joins the names from below g_ThreadRoot downwards: thread "b" in folder "a" gives "a/b". The
// root's own name is left out.
std::string ThreadPath(const ObjectNode& thread) {
    std::string path = thread.mName;
    for (const ObjectNode* node = thread.mParent; node != nullptr && node != g_ThreadRoot; node = node->mParent)
        path = node->mName + "/" + path;
    return path;
}

}  // namespace

std::vector<ObjectNode*> ListThreads() {
    std::vector<ObjectNode*> threads;
    if (g_ThreadRoot != nullptr) CollectThreads(g_ThreadRoot, threads);
    return threads;
}

int32_t ThreadIdOf(const ObjectNode& thread) {
    // An existing path keeps its number and the counter stays put. A thread removed and made again
    // under the same path therefore gets its old id back.
    auto [it, added] = g_ThreadIds.try_emplace(ThreadPath(thread), g_NextThreadId);
    if (added) ++g_NextThreadId;
    return it->second;
}

// Asking for the ids also numbers threads not seen before. Ids start at 1, so 0 matches no thread.
ObjectNode* FindThread(int64_t id) {
    for (ObjectNode* thread : ListThreads())
        if (ThreadIdOf(*thread) == id) return thread;
    return nullptr;
}

ExecContext* ContextOfThread(ObjectNode* thread) {
    if (thread == nullptr || thread->mPayloadKind != PayloadKind::Thread) return nullptr;
    return static_cast<ExecContext*>(thread->mPayload);
}

std::string ThreadName(const ObjectNode& thread) { return Cp932ToUtf8(ThreadPath(thread)); }

std::vector<FramePlace> FramesOf(ObjectNode& thread) {
    std::vector<FramePlace> frames;
    const ExecContext* context = ContextOfThread(&thread);
    if (context == nullptr) return frames;
    // The level must stay below kLevelsPerThread, otherwise it would spill into the thread part of
    // the frame id.
    const int32_t depth = std::clamp<int32_t>(context->mCallDepth, 0, static_cast<int32_t>(kLevelsPerThread) - 1);
    FramePlace top{depth, context->mScript, context->mCommandIndex};
    // The stop's own command index wins for the held thread, since an error stop takes its index
    // from g_CurrentCommandIndex and not from the context.
    if (g_Stop.mStopped && g_Stop.mContext == context) top.mCommand = g_Stop.mCommand;
    frames.push_back(top);
    for (int32_t level = depth - 1; level >= 0; --level) {
        const CallFrame* frame = FindCallFrame(*context, level);
        if (frame == nullptr) break;
        // The saved index is where the caller goes on, so one less names the call itself: a return
        // to 8 shows command 7.
        frames.push_back({level, frame->mReturnScript, frame->mReturnIndex - 1});
    }
    return frames;
}

bool FindFrame(int64_t frameId, ObjectNode*& thread, FramePlace& place) {
    // Undoes threadId * kLevelsPerThread + level: the quotient is the thread and the remainder the
    // level. The level is then searched for, because the stack may have become shorter.
    thread = FindThread(frameId / kLevelsPerThread);
    if (thread == nullptr) return false;
    const int64_t level = frameId % kLevelsPerThread;
    for (const FramePlace& frame : FramesOf(*thread)) {
        if (frame.mLevel != level) continue;
        place = frame;
        return true;
    }
    return false;
}

Json ThreadsBody() {
    Json threads = Json::array();
    for (ObjectNode* thread : ListThreads()) threads.push_back({{"id", ThreadIdOf(*thread)}, {"name", ThreadName(*thread)}});
    return {{"threads", std::move(threads)}};
}

Json StackTraceBody(const Json& arguments) {
    ObjectNode* thread = FindThread(RequiredInt(arguments, "threadId"));
    if (thread == nullptr) throw RequestError("no such thread");
    const std::vector<FramePlace> frames = FramesOf(*thread);
    const int64_t start = std::max<int64_t>(OptionalInt(arguments, "startFrame").value_or(0), 0);
    int64_t levels = OptionalInt(arguments, "levels").value_or(0);
    // Zero or no "levels" means the whole stack.
    if (levels <= 0) levels = static_cast<int64_t>(frames.size());
    const int32_t threadId = ThreadIdOf(*thread);
    Json out = Json::array();
    // With 5 frames, startFrame 1 and levels 2, frames 1 and 2 are sent while totalFrames stays 5,
    // so the client knows there is more to fetch. Comparing i - start avoids adding two numbers
    // taken from the client.
    for (int64_t i = start; i < static_cast<int64_t>(frames.size()) && i - start < levels; ++i) {
        const FramePlace& frame = frames[static_cast<size_t>(i)];
        out.push_back({{"id", threadId * kLevelsPerThread + frame.mLevel},
                       {"name", PlaceName(frame.mScript, frame.mCommand)},
                       {"source", SourceOf(frame.mScript)},
                       {"line", LineOf(frame.mScript, frame.mCommand)},
                       {"column", 1}});
    }
    return {{"stackFrames", std::move(out)}, {"totalFrames", frames.size()}};
}

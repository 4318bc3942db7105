#include "commands/thread_commands.h"

#include <cstring>
#include <string>

#include "commands/call_commands.h"
#include "commands/thread_state_text.h"
#include "core/error_report.h"
#include "core/state.h"
#include "platform/os/clock.h"
#include "script/argument_fetch.h"
#include "script/command_table.h"
#include "script/current_command.h"
#include "script/exec_context.h"
#include "script/label_index.h"
#include "script/object_path.h"
#include "script/object_tree.h"
#include "script/script_set.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

constexpr uint32_t kSlotThreadStart = 93;
constexpr uint32_t kSlotThreadEnd = 94;
constexpr uint32_t kSlotThreadGet = 95;
constexpr uint32_t kSlotWait = 102;

// THREAD_START's argument ids.
constexpr uint32_t kStartName = 0, kStartEnabled = 1, kStartRunning = 2, kStartPriority = 3;
// The three groups of ten follow one another: integers 4 to 13, reals 14 to 23 and strings 24 to
// 33, with the label next at 34.
constexpr uint32_t kFirstStartInt = 4, kFirstStartReal = 14, kFirstStartString = 24, kStartValueCount = 10;
constexpr uint32_t kStartLabel = 34, kStartState = 35, kStartAgain = 37;

// The payload pointer carries no type of its own, so the kind must be checked before the cast. A
// missing node and a node that holds no thread both give null, and callers treat the two alike.
ExecContext* ContextOf(ObjectNode* node) {
    return node != nullptr && node->mPayloadKind == PayloadKind::Thread ? static_cast<ExecContext*>(node->mPayload)
                                                                       : nullptr;
}

// The thread a command names by argument 0 (the current thread without it). -1 after a
// report, 0 with `node` null when there is no such thread, 1 found. `path` is the resolved
// name.
int FindNamedThread(uint32_t slot, bool refuseFolder, std::string& path, ObjectNode*& node) {
    node = nullptr;
    if (ArgGiven(0) == 0) {
        node = g_CurrentThreadNode;
        path = node != nullptr ? node->mName : std::string();
        return node != nullptr ? 1 : 0;
    }
    int resolved = ResolvePath(path, ArgString(0), g_ThreadPath, false);
    if (resolved < 0) return -1;
    if (resolved == 1 && refuseFolder) {
        return Refuse(101293, {CommandName(slot), path});
    }
    node = FindNode(g_ThreadRoot, path, kFindObject);
    // A missing folder on the way has been reported and ends the run.
    if (node == nullptr && g_QuitRequested) return -1;
    return node != nullptr ? 1 : 0;
}

// Everything is cleared first, so that a restarted thread does not see values of an earlier start
// where an argument is left out. Index i takes its value from arguments 4 + i, 14 + i and 24 + i;
// index 2 uses 6, 16 and 26.
void StoreStartValues(ExecContext& context) {
    context.mStartInts.fill(0);
    context.mStartReals.fill(0.0);
    for (std::string& s : context.mStartStrings) s.clear();
    for (uint32_t i = 0; i < kStartValueCount; ++i) {
        if (ArgGiven(kFirstStartInt + i)) context.mStartInts[i] = ArgInt(kFirstStartInt + i);
        if (ArgGiven(kFirstStartReal + i)) context.mStartReals[i] = static_cast<double>(ArgInt(kFirstStartReal + i));
        if (ArgGiven(kFirstStartString + i)) context.mStartStrings[i] = ArgString(kFirstStartString + i);
    }
}

// THREAD_GET's values, in the order in which the first given selector decides.
struct ThreadQuery {
    uint32_t mId;
    void (*mWrite)(const ArgumentTarget& target, const ObjectNode& node, const ExecContext& context);
};

// Frame 0 belongs to the first call the thread made, so its return script is the one the thread
// was in before any call. Without calls that is the current script.
uint32_t OutermostScript(const ExecContext& c) {
    const CallFrame* f = c.mCallDepth > 0 ? FindCallFrame(c, 0) : nullptr;
    return f != nullptr ? f->mReturnScript : c.mScript;
}
// The running thread is at its current command; another one at the command it ran last.
int32_t CurrentLine(const ExecContext& c) {
    // The running context is recognised by its address; the index of any other context is past the
    // command it ran last, hence the 1 taken off.
    return CommandLine(c, &c == g_CurrentContext ? g_CurrentCommandIndex : c.mCommandIndex - 1);
}
void WriteText(const ArgumentTarget& t, std::string_view text) {
    WriteString(t.mVariable, t.mElement, text.data(), text.size());
}

using Node = const ObjectNode&;
using Context = const ExecContext&;
using Target = const ArgumentTarget&;
void Enabled(Target t, Node, Context c) { WriteNumberTarget(t, c.mEnabled); }
void Running(Target t, Node, Context c) { WriteNumberTarget(t, c.mRunning); }
// The one query that needs the node, because the priority is the tree key and not a field of the
// context.
void Priority(Target t, Node n, Context) { WriteNumberTarget(t, n.mKey); }
void File(Target t, Node, Context c) { WriteText(t, ScriptSourceName(c.mScript)); }
void CallerFile(Target t, Node, Context c) { WriteText(t, ScriptSourceName(OutermostScript(c))); }
void Line(Target t, Node, Context c) { WriteNumberTarget(t, CurrentLine(c)); }
void CallerLine(Target t, Node, Context c) {
    const CallFrame* f = c.mCallDepth > 0 ? FindCallFrame(c, 0) : nullptr;
    WriteNumberTarget(t, f != nullptr ? f->mLine : CurrentLine(c));
}
void Mark1(Target t, Node, Context c) { WriteNumberTarget(t, c.mMessageMarks[0]); }
void Mark2(Target t, Node, Context c) { WriteNumberTarget(t, c.mMessageMarks[1]); }
void BlockDepth(Target t, Node, Context c) { WriteNumberTarget(t, c.mBlockDepth); }
void CallDepth(Target t, Node, Context c) { WriteNumberTarget(t, c.mCallDepth); }
void LoopDepth(Target t, Node, Context c) { WriteNumberTarget(t, c.mLoopDepth); }
void Script(Target t, Node, Context c) { WriteNumberTarget(t, c.mScript); }
void CallerScript(Target t, Node, Context c) { WriteNumberTarget(t, OutermostScript(c)); }
void StateText(Target t, Node, Context c) { WriteText(t, ThreadStateText(c, ScriptSourceName(c.mScript))); }

// The order of the rows is part of the behaviour and does not follow the ids. When selectors 7 and
// 8 are both given, 8 stands earlier and the line is written, not the script number.
constexpr ThreadQuery kThreadQueries[] = {
    {3, &Enabled},     {4, &Running},  {5, &Priority},    {6, &File},        {9, &CallerFile},
    {8, &Line},        {11, &CallerLine}, {12, &Mark1},   {13, &Mark2},      {16, &BlockDepth},
    {17, &CallDepth},  {18, &LoopDepth},  {7, &Script},
    // Asked for only when none of the above is.
    {10, &CallerScript}, {19, &StateText},
};

}  // namespace

// Sums, differences and products are formed in unsigned arithmetic, where overflow wraps instead
// of being undefined. Base 5 with operator 2 and value 8 gives -3, which is raised to 1; operators
// 0 and 1 are not raised and can give zero or less.
int64_t ThreadPriority(int64_t base, uint8_t op, int64_t value) {
    auto wrap = [](uint64_t v) { return static_cast<int64_t>(v); };
    auto atLeastOne = [](int64_t v) { return v <= 0 ? int64_t{1} : v; };
    uint64_t b = static_cast<uint64_t>(base), v = static_cast<uint64_t>(value);
    switch (op) {
        case 0: return value;
        case 1: return wrap(b + v);
        case 2: return atLeastOne(wrap(b - v));
        case 3: return atLeastOne(wrap(b * v));
        case 4:
            if (value == 0) return base;
            // The smallest 64-bit number divided by -1 does not fit and would be undefined, so the
            // negation is done unsigned. It wraps back to that negative number and ends up as 1.
            if (value == -1) return atLeastOne(wrap(0 - b));
            return atLeastOne(base / value);
        default: return base;
    }
}

int8_t ThreadStartCommand() {
    if (FetchArguments(kSlotThreadStart) != 0) return -1;
    std::string_view command = CommandName(kSlotThreadStart);
    std::string path;
    ObjectNode* node = nullptr;
    if (FindNamedThread(kSlotThreadStart, true, path, node) < 0) return -1;

    bool priorityGiven = ArgGiven(kStartPriority) != 0;
    uint8_t op = ArgOperator(kStartPriority);
    int64_t priority = 1;
    if (priorityGiven) {
        priority = ThreadPriority(node != nullptr ? node->mKey : 1, op, ArgInt(kStartPriority));
        if (node != nullptr) ChangeKey(node, priority);
    }
    if (node == nullptr && ArgGiven(kStartLabel) == 0) {
        return Refuse(101400, {command, path});
    }

    if (ArgGiven(kStartLabel) != 0) {
        const char* name = ArgString(kStartLabel);
        const LabelEntry* label = FindLabelOrReport(name, std::strlen(name));
        if (label == nullptr) return -1;
        if (node == nullptr) {
            ObjectNode* parent = FindParent(path, g_ThreadRoot);
            if (parent == nullptr) return -1;
            node = CreateNode(parent, LastComponent(path), priorityGiven ? priority : 1, kNodeObject);
            if (node == nullptr) return -1;
        }
        ExecContext* context = ContextOf(node);
        if (context == nullptr) context = CreateExecContext(node);
        // An existing thread keeps its block, call and loop stacks.
        context->mCommandIndex = label->mCommandIndex;
        if (!AttachScript(*context, label->mScript)) return -1;
        StoreStartValues(*context);
    }

    ExecContext* context = ContextOf(node);
    if (context == nullptr) {
        return Refuse(101400, {command, path});
    }
    if (ArgGiven(kStartEnabled)) context->mEnabled = static_cast<uint8_t>(ArgInt(kStartEnabled));
    if (ArgGiven(kStartRunning)) context->mRunning = static_cast<uint8_t>(ArgInt(kStartRunning));
    if (ArgGiven(kStartState)) {
        const char* text = ArgString(kStartState);
        if (RestoreThreadState(*context, std::string_view(text, std::strlen(text)), command) != 0) return -1;
    }
    if (ArgGiven(kStartAgain)) {
        g_RunAgain = true;
        if (priorityGiven) ChangeKey(node, ThreadPriority(node->mKey, op, ArgInt(kStartPriority)));
    }
    return 0;
}

int8_t ThreadEndCommand() {
    if (FetchArguments(kSlotThreadEnd) != 0) return -1;
    std::string_view command = CommandName(kSlotThreadEnd);
    if (ArgGiven(0) == 0) {
        if (g_CurrentContext->mIsSystem) {
            return Refuse(101420, {command});
        }
        DiscardNode(g_CurrentThreadNode);
        return -1;
    }
    std::string path;
    if (ResolvePath(path, ArgString(0), g_ThreadPath, false) < 0) return -1;
    if (path == "SYSTEM") {
        return Refuse(101420, {command});
    }
    ObjectNode* node = FindNode(g_ThreadRoot, path, kFindObject);
    if (node == nullptr) {
        if (!g_QuitRequested) ReportErrorAtF(101400, true, {command, path});
        return -1;
    }
    bool self = node == g_CurrentThreadNode;
    DiscardNode(node);
    return self ? int8_t{-1} : int8_t{0};
}

// Writes a single answer to argument 1. With no selector given the target keeps its old value.
int8_t ThreadGetCommand() {
    if (FetchArguments(kSlotThreadGet) != 0) return -1;
    std::string path;
    ObjectNode* node = nullptr;
    if (FindNamedThread(kSlotThreadGet, false, path, node) < 0) return -1;
    ArgumentTarget target = ArgTarget(1);
    const ExecContext* context = ContextOf(node);
    // A missing thread is an answer and not an error: the target is emptied and the script goes
    // on.
    if (context == nullptr) {
        WriteEmptyTarget(target);
        return 0;
    }
    // Selector 2 asks whether the thread exists. The missing case was answered above, so only 1 is
    // left to write, and it takes precedence over the table.
    if (ArgGiven(2) != 0) {
        WriteNumberTarget(target, 1);
        return 0;
    }
    for (const ThreadQuery& q : kThreadQueries) {
        if (ArgGiven(q.mId) == 0) continue;
        q.mWrite(target, *node, *context);
        return 0;
    }
    return 0;
}

// Frames come before milliseconds: with both non-zero only the frame wait is set. A zero counts as
// not given, so 0 frames and 500 milliseconds waits by the clock, and two zeros do not wait at
// all.
int8_t WaitCommand() {
    if (FetchArguments(kSlotWait) != 0) return -1;
    ExecContext& context = *g_CurrentContext;
    if (ArgGiven(0) != 0 && ArgInt(0) != 0) {
        context.mFrameWait = static_cast<int32_t>(static_cast<uint32_t>(ArgInt(0)));
        return -1;
    }
    if (ArgGiven(1) != 0 && ArgInt(1) != 0) {
        // Stored as a point in time on the clock of os::ClockMs, not as a remaining duration.
        context.mWaitUntil = os::ClockMs() + static_cast<uint32_t>(ArgInt(1));
        return -1;
    }
    return 0;
}

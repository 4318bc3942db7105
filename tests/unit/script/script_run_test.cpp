// Dispatch, argument fetch and the scheduler over a thread tree.

#include <gtest/gtest.h>

#include "core/error_report.h"
#include "core/pause.h"
#include "core/state.h"
#include "kbn_fixture.h"
#include "platform/os/clock.h"
#include "script/argument_fetch.h"
#include "script/command_step.h"
#include "script/compiled_data.h"
#include "script/exec_context.h"
#include "script/object_roots.h"
#include "script/script_pass.h"
#include "script/state.h"

using namespace ex;

namespace {

// Handlers are plain functions and cannot capture a test's locals, so they share this log. Its
// order is the order in which commands ran.
std::vector<std::string> g_Log;

// Returning 0 lets the thread go on to its next command in the same turn; a failed fetch is passed
// on as -1 and logs nothing.
int8_t LogArguments() {
    if (FetchArguments(0) != 0) return -1;
    g_Log.push_back(g_CurrentThreadNode->mName + ":" + std::to_string(ArgInt(0)));
    return 0;
}

// Returning 1 ends the thread's turn for this pass. The command still counts as done: the next
// pass starts at the one after it.
int8_t Yield() {
    g_Log.push_back(g_CurrentThreadNode->mName + ":yield");
    return 1;
}

class ScriptRunTest : public ScriptFixture {
protected:
    // The roots must exist before Thread or System is called, since both start from g_ThreadRoot.
    void SetUp() override {
        ScriptFixture::SetUp();
        g_Log.clear();
        CreateObjectRoots();
        InstallErrorLocation();
    }
    // The script has to be loaded before this attaches it. Without a parent the thread hangs
    // directly under g_ThreadRoot.
    ExecContext* Thread(const std::string& name, int64_t key, uint32_t script, ObjectNode* parent = nullptr) {
        ObjectNode* node = CreateNode(parent != nullptr ? parent : g_ThreadRoot, name, key, kNodeObject);
        ExecContext* context = CreateExecContext(node);
        EXPECT_TRUE(AttachScript(*context, script));
        return context;
    }
    // FindNode gives null for a name it does not find, so this relies on CreateObjectRoots having
    // made SYSTEM.
    ExecContext* System() {
        return static_cast<ExecContext*>(FindNode(g_ThreadRoot, "SYSTEM", kFindObject)->mPayload);
    }
    // Runs one command of the context as the running thread.
    int8_t Step(ExecContext* context) {
        // Only the context is set here. A handler that logs through g_CurrentThreadNode needs the
        // test to set that as well, as the pause test does.
        g_CurrentContext = context;
        return StepCommand();
    }
};

TEST_F(ScriptRunTest, FetchEvaluatesByKindAndChecksRanges) {
    DeclareIntVar(1005, {3}, 0);
    LoadScript(0, {{0,
                    {{0, 1, Sub(1005) + B(2) + Close()},
                     {29, 3, Str("text")},
                     {30, 1, B(7) + B(8)},
                     {31, 1, {}, 0, true, 77},
                     {12, 1, W(256)}}},
                   {0, {{2, 1, B(0)}}},
                   {0, {}},
                   {0, {{0, 1, B(1)}, {0, 1, B(2)}}}});
    ExecContext* c = Thread("T", 1, 0);
    g_CurrentContext = c;
    g_CurrentCommandIndex = 0;
    ASSERT_EQ(FetchArguments(0), 0);
    EXPECT_EQ(ArgCount(), 5u);
    EXPECT_EQ(ArgGiven(0), 1u);
    // Argument 0 refers to element 2 of variable 1005. It yields the value, 0, and also keeps the
    // variable and element it came from.
    EXPECT_EQ(ArgInt(0), 0);
    EXPECT_EQ(ArgTarget(0).mVariable, 1005u);
    EXPECT_EQ(ArgTarget(0).mElement, 2);
    EXPECT_STREQ(ArgString(29), "text");
    // Argument 30 keeps the bytes of its expression instead of a value, so two literals in a row
    // with no operator between them are accepted.
    ASSERT_EQ(ArgRaw(30).size(), (B(7) + B(8)).size());
    EXPECT_EQ(ArgRaw(30)[0], 'B');
    EXPECT_EQ(ArgLength(31), 77);  // stored, not evaluated
    EXPECT_EQ(ArgInt(12), 256);
    EXPECT_EQ(ArgGiven(5), 0u);
    EXPECT_STREQ(ArgString(5), "");
    EXPECT_EQ(ArgGiven(200), 0u);

    // Range code 2 with 0: 101010 naming the command and the argument, with location.
    g_CurrentCommandIndex = 1;
    EXPECT_EQ(FetchArguments(0), -1);
    ASSERT_EQ(ReportedErrors().size(), 1u);
    EXPECT_EQ(ReportedErrors()[0].mNumber, 101010);
    EXPECT_NE(ReportedErrors()[0].mText.find("s0.kss"), std::string::npos);
    Reports();

    g_CurrentCommandIndex = 2;
    // A command without arguments must also clear what earlier fetches left; otherwise arguments 0
    // and 12 of the first command would still look given.
    EXPECT_EQ(FetchArguments(0), 0);
    for (uint32_t id = 0; id < 100; ++id) EXPECT_EQ(ArgGiven(id), 0u);
    // Two records with one id: the later one wins.
    g_CurrentCommandIndex = 3;
    ASSERT_EQ(FetchArguments(0), 0);
    // This is a count of records and not a flag, hence 2.
    EXPECT_EQ(ArgGiven(0), 2u);
    EXPECT_EQ(ArgInt(0), 2);
}

TEST_F(ScriptRunTest, FetchRefusesRecordsTheTableOrSectionDoesNotHold) {
    LoadScript(0, {{0, {{0, 1, B(5), 0, false, 0, 100}}}, {0, {{40, 1, B(5)}}}});
    ExecContext* c = Thread("T", 1, 0);
    g_CurrentContext = c;
    g_CurrentCommandIndex = 0;
    EXPECT_EQ(FetchArguments(0), -1);
    // The expression here is the same B(5) that loads elsewhere; id 40 is what gets refused, with
    // its own -1 and its own 901040.
    g_CurrentCommandIndex = 1;
    EXPECT_EQ(FetchArguments(0), -1);
    EXPECT_EQ(Reports(), (std::vector<int32_t>{901040, 901040}));
}

TEST_F(ScriptRunTest, UnimplementedSlotStopsWithLocation) {
    LoadScript(0, {{0, {{0, 1, B(3)}}, 0, 4}, {17, {}, 0, 5}, {9, {}, 0, 6}});
    ExecContext* s = System();
    ASSERT_TRUE(AttachScript(*s, 0));
    EXPECT_TRUE(RunScriptPasses());
    ASSERT_EQ(ReportedErrors().size(), 1u);
    EXPECT_EQ(ReportedErrors()[0].mNumber, 900050);
    EXPECT_NE(ReportedErrors()[0].mText.find("s0.kss"), std::string::npos);
    EXPECT_NE(ReportedErrors()[0].mText.find("5 "), std::string::npos);
    // The index has already moved past the failing command, 1, while the report still names that
    // command's line.
    EXPECT_EQ(s->mCommandIndex, 2);
    EXPECT_TRUE(g_QuitRequested);
}

// Running past the last command has its own report at that command's line; an index beyond
// the script or below it is damaged data.
TEST_F(ScriptRunTest, CommandIndexOutsideTheScriptIsRefused) {
    SetCommandHandler(9, &LogArguments);
    LoadScript(0, {{0, {{0, 1, B(1)}}, 0, 8}});
    ExecContext* c = Thread("T", 1, 0);
    EXPECT_EQ(Step(c), 0);
    EXPECT_EQ(Step(c), -1);
    ASSERT_EQ(ReportedErrors().size(), 1u);
    EXPECT_EQ(ReportedErrors()[0].mNumber, 901050);
    EXPECT_NE(ReportedErrors()[0].mText.find("8 "), std::string::npos);
    // Reports hands over the pending reports and empties the list. Without this call the 901050
    // would stand before the 901040 expected below.
    Reports();
    for (int32_t outside : {-5, 2}) {
        c->mCommandIndex = outside;
        EXPECT_EQ(Step(c), -1);
        EXPECT_EQ(Reports(), std::vector<int32_t>{901040}) << outside;
    }
}

TEST_F(ScriptRunTest, PassRunsLastChildFirstOncePerPass) {
    SetCommandHandler(1, &LogArguments);
    SetCommandHandler(2, &Yield);
    // Each thread logs one number and then yields, so a pass adds two entries per thread, and the
    // number shows how far the thread has come.
    LoadScript(0, {{1, {{0, 1, B(1)}}}, {2, {}}, {1, {{0, 1, B(2)}}}, {2, {}}});
    ObjectNode* group = CreateNode(g_ThreadRoot, "G", 50, kNodeFolder);
    CreateExecContext(group);
    Thread("A", 10, 0);
    Thread("B", 20, 0, group);
    Thread("C", 30, 0, group);
    // SYSTEM has no script attached in this test, so it is switched off to keep it out of the
    // pass.
    System()->mRunning = 0;
    // RunScriptPass does not raise the counter itself, and a thread that already ran under the
    // current number is skipped. The test therefore raises it before each pass that should run
    // something.
    ++g_ScriptPassCount;
    RunScriptPass(g_ThreadRoot);
    // G was created before A, yet its threads come first: its key is 50 against 10 for A. Inside
    // G, C with 30 likewise runs before B with 20.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"C:1", "C:yield", "B:1", "B:yield", "A:1", "A:yield"}));
    g_Log.clear();
    // The same pass number again runs nobody.
    RunScriptPass(g_ThreadRoot);
    EXPECT_TRUE(g_Log.empty());
    // A disabled group keeps its threads from running.
    static_cast<ExecContext*>(group->mPayload)->mEnabled = 0;
    ++g_ScriptPassCount;
    RunScriptPass(g_ThreadRoot);
    EXPECT_EQ(g_Log, (std::vector<std::string>{"A:2", "A:yield"}));
}

TEST_F(ScriptRunTest, FrameAndTimeWaits) {
    SetCommandHandler(2, &Yield);
    LoadScript(0, {{2, {}}, {2, {}}, {2, {}}, {2, {}}});
    ExecContext* a = Thread("A", 10, 0);
    System()->mRunning = 0;
    a->mFrameWait = 1;  // a wait of 1 runs in the same pass
    RunScriptPasses();
    EXPECT_EQ(g_Log.size(), 1u);
    // With a wait of 2 the first pass only counts down and the second runs the command, so the log
    // grows from 1 to 2 across two calls.
    a->mFrameWait = 2;
    RunScriptPasses();
    EXPECT_EQ(g_Log.size(), 1u);
    RunScriptPasses();
    EXPECT_EQ(g_Log.size(), 2u);
    os::UseVirtualClock(1000);
    // At clock 1000 the thread is held. Advancing by 10 reaches exactly 1010, which already ends
    // the wait, and the field goes back to 0, meaning no wait.
    a->mWaitUntil = 1010;
    RunScriptPasses();
    EXPECT_EQ(g_Log.size(), 2u);
    os::AdvanceVirtualClock(10);
    RunScriptPasses();
    EXPECT_EQ(g_Log.size(), 3u);
    EXPECT_EQ(a->mWaitUntil, 0u);
    os::UseRealClock();
}

// Takes the running thread out of the tree and returns 1 so that its turn ends there. Script 1
// holds just this command, so another step would run past its end. g_RunAgain makes
// RunScriptPasses do a further pass within the same call.
int8_t EndSelf() {
    DiscardNode(g_CurrentThreadNode);
    g_RunAgain = true;
    return 1;
}

TEST_F(ScriptRunTest, AThreadThatEndsItselfEndsItsTurn) {
    SetCommandHandler(2, &Yield);
    SetCommandHandler(3, &EndSelf);
    // Two commands are needed because A and C each run twice within one call of RunScriptPasses.
    LoadScript(0, {{2, {}}, {2, {}}});
    LoadScript(1, {{3, {}}});
    System()->mRunning = 0;
    Thread("A", 10, 0);
    Thread("B", 20, 1);
    Thread("C", 30, 0);
    EXPECT_FALSE(RunScriptPasses());
    // B ended itself and asked for another pass, in which A and C ran again.
    EXPECT_EQ(g_Log, (std::vector<std::string>{"C:yield", "A:yield", "C:yield", "A:yield"}));
    EXPECT_EQ(FindNode(g_ThreadRoot, "B", kFindObject), nullptr);
}

TEST_F(ScriptRunTest, MessageWaitUsesTheHook) {
    SetCommandHandler(2, &Yield);
    LoadScript(0, {{2, {}}, {2, {}}});
    ExecContext* a = Thread("A", 10, 0);
    System()->mRunning = 0;
    a->mMessageWait = 1;
    // This hook leaves mMessageWait set, so the thread stays held. The next one clears it, and the
    // command then runs in that same call.
    SetMessageStepHook([](ExecContext&) {});
    RunScriptPasses();
    EXPECT_TRUE(g_Log.empty());
    SetMessageStepHook([](ExecContext& c) { c.mMessageWait = 0; });
    RunScriptPasses();
    EXPECT_EQ(g_Log.size(), 1u);
}

// The answers the pause hook gives, in order, with g_Round counting the calls made. They are
// globals because the lambda captures nothing.
PausedWait g_Rounds[3];
int g_Round = 0;

TEST_F(ScriptRunTest, PausedCommandRunsOnceWhenThePauseEnds) {
    SetCommandHandler(1, &LogArguments);
    LoadScript(0, {{1, {{0, 1, B(4)}}}, {2, {}}});
    ExecContext* a = Thread("A", 10, 0);
    g_Rounds[0] = PausedWait::StillPaused;
    g_Rounds[1] = PausedWait::Resumed;
    g_Round = 0;
    SetPausedWaitRound([] { return g_Rounds[g_Round++]; });
    g_EnginePaused = true;
    g_KeepRunningWhileInactive = false;
    g_CurrentThreadNode = FindNode(g_ThreadRoot, "A", kFindObject);
    EXPECT_EQ(Step(a), 0);
    // StillPaused makes StepCommand ask again, and Resumed ends the loop, so one Step uses two
    // answers and runs the command once.
    EXPECT_EQ(g_Round, 2);
    EXPECT_EQ(g_Log, std::vector<std::string>{"A:4"});
    EXPECT_EQ(a->mCommandIndex, 1);
    g_Rounds[0] = PausedWait::Yield;
    g_Round = 0;
    a->mCommandIndex = 0;
    // Yield ends the turn at once with 1 and the command is not run, so the log keeps its single
    // entry.
    EXPECT_EQ(Step(a), 1);
    EXPECT_EQ(g_Log.size(), 1u);
    // These settings are global and would hold up commands in later tests.
    g_EnginePaused = false;
    g_KeepRunningWhileInactive = true;
    SetPausedWaitRound(nullptr);
}

}  // namespace

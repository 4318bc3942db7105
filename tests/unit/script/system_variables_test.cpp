/*
 * Checks the values that numbered system variables give, by setting engine state to known figures
 * and reading them back. Most tests call the typed readers directly; the last goes through
 * declared variables in the store, where the value is converted and text is kept. The fixture
 * makes SYSTEM the current thread first, since call parameters, loops and the thread name are read
 * from there. Clock, input counters and bound readers are global and are reset after use.
 */
#include "script/system_variables.h"

#include <gtest/gtest.h>

#include <array>

#include "config/state.h"
#include "core/state.h"
#include "kbn_fixture.h"
#include "platform/os/clock.h"
#include "platform/os/system.h"
#include "script/command_table.h"
#include "script/exec_context.h"
#include "script/object_roots.h"
#include "script/object_tree.h"
#include "script/script_timers.h"
#include "script/state.h"
#include "script/variable_store.h"

namespace {

class SystemVariablesTest : public ScriptFixture {
protected:
    void SetUp() override {
        ScriptFixture::SetUp();
        CreateObjectRoots();
        mNode = FindNode(g_ThreadRoot, "SYSTEM", kFindObject);
        mContext = static_cast<ExecContext*>(mNode->mPayload);
        g_CurrentContext = mContext;
        g_CurrentThreadNode = mNode;
    }
    // The clock is restored here and not at the end of a test, so it also happens when a failed
    // ASSERT leaves the test early.
    void TearDown() override {
        os::UseRealClock();
        ScriptFixture::TearDown();
    }
    ObjectNode* mNode = nullptr;
    ExecContext* mContext = nullptr;
};

TEST_F(SystemVariablesTest, EngineStateReaders) {
    g_DebugMode = true;
    g_ScriptPassCount = 77;
    g_FrameCallCount = 5;
    g_SaveFolderMode = 2;
    g_ScriptReadableFlag = 1;
    // A negative count must keep its sign when widened to 64 bits: variable 124 reads -3.
    g_ScriptSetCount = -3;
    g_SoundMode = 2;
    g_Arguments[0] = "game";
    g_Arguments[3] = "/x";
    struct Case {
        uint32_t mNumber;
        int64_t mP, mValue;
    } cases[] = {
        {4, 0, 1},   {11, 0, 1},  {13, 0, 3},   {49, 0, 999}, {108, 0, 481}, {109, 0, 5},
        {110, 0, 77}, {112, 0, 2}, {121, 0, 1},  {124, 0, -3}, {126, 0, 2},   {8, 0, 0},
        {143, 0, 0}, {409, 0, 0}, {548, 0, 0},  {999, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadIntSystemVariable(c.mNumber, c.mP), c.mValue) << c.mNumber;
    EXPECT_EQ(ReadRealSystemVariable(10, 0), 3.141592653589793);
    std::string text;
    ReadStringSystemVariable(12, 3, text);
    EXPECT_EQ(text, "/x");
    ReadStringSystemVariable(125, 0, text);
    EXPECT_EQ(text, "SYSTEM");
    // The parameter is a character code here, and 65 becomes "A".
    ReadStringSystemVariable(127, 65, text);
    EXPECT_EQ(text, "A");
    ReadStringSystemVariable(128, 0, text);
    EXPECT_EQ(text, "W0");
    ReadStringSystemVariable(131, 0, text);
    EXPECT_EQ(text, "M0");
}

// Memory sizes read as they are: no machine of today fits the low 32 bits.
TEST_F(SystemVariablesTest, MemoryReadsWholeByteCounts) {
    constexpr uint64_t kGiB = 1ull << 30;
    // The load is the percentage in use, with a fraction counted up: in the first row
    // 1,607,843,840 of 25,270,333,440 bytes are in use, about 6.4 percent, read as 7. A total of 0
    // must not be divided by. In the last row the load comes from the uncapped figures: once both
    // were capped to INT64_MAX they would be equal and give 0 instead of 50.
    struct Case {
        uint64_t mTotal, mAvailable;
        int64_t mTotalRead, mLoad, mAvailableRead;
    } cases[] = {
        {25'270'333'440ull, 23'662'489'600ull, 25'270'333'440, 7, 23'662'489'600},
        {8 * kGiB, 2 * kGiB, 8 * kGiB, 75, 2 * kGiB},
        {16 * kGiB, 16 * kGiB, 16 * kGiB, 0, 16 * kGiB},
        {4 * kGiB, 5 * kGiB, 4 * kGiB, 0, 4 * kGiB},  // never more available than total
        {0, 0, 0, 0, 0},
        {UINT64_MAX, UINT64_MAX / 2, INT64_MAX, 50, INT64_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MemoryVariable(5, c.mTotal, c.mAvailable), c.mTotalRead) << c.mTotal;
        EXPECT_EQ(MemoryVariable(6, c.mTotal, c.mAvailable), c.mLoad) << c.mTotal;
        EXPECT_EQ(MemoryVariable(7, c.mTotal, c.mAvailable), c.mAvailableRead) << c.mTotal;
    }
    // The variables themselves read this machine's figures whole.
    int64_t total = ReadIntSystemVariable(5, 0);
    EXPECT_EQ(static_cast<uint64_t>(total), os::PhysicalMemoryBytes());
    EXPECT_GT(total, 0);
    // Free memory changes from one read to the next, so only the limits of these values can be
    // checked.
    EXPECT_LE(ReadIntSystemVariable(7, 0), total);
    EXPECT_GE(ReadIntSystemVariable(6, 0), 0);
    EXPECT_LE(ReadIntSystemVariable(6, 0), 100);
}

TEST_F(SystemVariablesTest, ClockAndPausableTimers) {
    os::UseVirtualClock(1000);
    // The timers start at the same 1000 the clock shows, so after 250 ms they read 250, while
    // parameter 0 gives the clock itself, 1250.
    StartScriptTimers(1000);
    os::AdvanceVirtualClock(250);
    EXPECT_EQ(ReadIntSystemVariable(1, 0), 1250);
    EXPECT_EQ(ReadIntSystemVariable(1, 2), 250);
    EXPECT_EQ(ReadIntSystemVariable(111, 0), 250);
    StopScriptTimer(2, 1250);
    os::AdvanceVirtualClock(500);
    EXPECT_EQ(ReadIntSystemVariable(1, 2), 250);
    // Timer 2 stood still from 1250 to 1750. Resuming leaves those 500 ms out, so it still reads
    // 250, while timer 1 kept running and reads 750.
    RunScriptTimer(2, 1750);
    EXPECT_EQ(ReadIntSystemVariable(1, 2), 250);
    EXPECT_EQ(ReadIntSystemVariable(1, 1), 750);
    // Paused time is taken off a running timer: 750 - 100 = 650.
    AddPausedTimeToScriptTimers(100);
    EXPECT_EQ(ReadIntSystemVariable(1, 1), 650);
    EXPECT_EQ(ReadIntSystemVariable(1, 5), 0);
    // The clock is zero-extended.
    os::UseVirtualClock(0xFFFFFFF0u);
    // Sign extension of the 32-bit clock would give -16 here.
    EXPECT_EQ(ReadIntSystemVariable(1, 0), 0xFFFFFFF0);
}

TEST_F(SystemVariablesTest, KeysThroughTheKeyMap) {
    // The map turns a script's key number into an index of the counters. Key 65 goes to 200, so
    // variable 147 + 65 reads counter[200], which is 7.
    Bytes keys(256, 0);
    keys[0] = 1;
    keys[65] = 200;
    keys[128] = 13;
    ASSERT_EQ(ParseCommandTable(CommandTableFile(StandardCommands(), keys)), 0);
    std::array<int64_t, 1024> counter{}, presses{};
    counter[200] = 7;
    counter[13] = -4;
    // Joystick counters start at 384 with 36 entries for each stick: four directions, then the
    // buttons. Stick 1, direction 2 is 384 + 36 + 2 = 422.
    counter[384 + 36 + 2] = 9;        // joystick 1, left
    counter[388 + 36 * 2 + 5] = 11;  // button 5 of joystick 2
    presses[1] = 3;
    presses[384 + 3] = 6;  // joystick 0, right
    SetInputCounters(counter.data(), presses.data());
    // Variable 144 takes a counter index directly, without the map. For buttons the parameter is
    // stick * 32 + button: 69 is stick 2, button 5, and variable 547 gives its index, 384 + 72 + 4
    // + 5 = 465. A stick number out of range, such as 40, and an unmapped key read 0.
    struct Case {
        uint32_t mNumber;
        int64_t mP, mValue;
    } cases[] = {
        {147 + 65, 0, 7},  {147 + 128, 0, -4}, {144, 200, 7},  {144, 0, 0},     {276 + 2, 1, 9},
        {280, 69, 11},     {281 + 0, 0, 3},    {410 + 3, 0, 6}, {414, 0, 0},     {415 + 65, 0, 200},
        {415 + 127, 0, 0},  {543 + 1, 2, 457}, {547, 69, 465},  {276, 40, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadIntSystemVariable(c.mNumber, c.mP), c.mValue) << c.mNumber;
    SetInputCounters(nullptr, nullptr);
    // With no counters set a key reads 0, although the map still sends 65 to 200.
    EXPECT_EQ(ReadIntSystemVariable(147 + 65, 0), 0);
}

TEST_F(SystemVariablesTest, CallParametersReturnsAndStartValues) {
    CallFrame* frame = EnsureCallFrame(*mContext, 1);
    mContext->mCallDepth = 1;
    frame->mParamCounts = {2, 1, 1};
    frame->mIntParams[1] = 42;
    // The first index is the kind, 0 for integers and 1 for reals, and the second is the parameter
    // counted from 0.
    frame->mParamGiven[0][1] = 1;
    frame->mRealParams[0] = 0.5;
    frame->mParamGiven[1][0] = 1;
    frame->mStringParams[0] = "p";
    frame->mReturnCounts = {1, 0, 0};
    frame->mIntReturns[0] = -9;
    frame->mReturnGiven[0][0] = 1;
    mContext->mStartInts[15] = 16;
    mContext->mStartStrings[0] = "s1";
    // The innermost loop is entry mLoopDepth - 1, so at depth 2 variable 48 reads mLoops[1].
    mContext->mLoopDepth = 2;
    mContext->mLoops[1].mCounter = 5;
    // Scripts count parameters from 1, so 2 reads mIntParams[1]. Numbers 0 and 3 lie outside the
    // two passed and read 0.
    EXPECT_EQ(ReadIntSystemVariable(53, 2), 42);
    EXPECT_EQ(ReadIntSystemVariable(53, 3), 0);
    EXPECT_EQ(ReadIntSystemVariable(53, 0), 0);
    EXPECT_EQ(ReadIntSystemVariable(56, 1), 1);
    EXPECT_EQ(ReadIntSystemVariable(57, 1), 0);
    EXPECT_EQ(ReadIntSystemVariable(57, 2), 1);
    EXPECT_EQ(ReadIntSystemVariable(58, 1), 1);
    EXPECT_EQ(ReadIntSystemVariable(60, 1), -9);
    EXPECT_EQ(ReadIntSystemVariable(63, 1), 1);
    EXPECT_EQ(ReadIntSystemVariable(64, 2), 0);
    EXPECT_EQ(ReadRealSystemVariable(54, 1), 0.5);
    EXPECT_EQ(ReadIntSystemVariable(67, 16), 16);
    // There are 16 start integers, so 17 is past the end and reads 0.
    EXPECT_EQ(ReadIntSystemVariable(67, 17), 0);
    EXPECT_EQ(ReadIntSystemVariable(48, 0), 5);
    std::string text;
    ReadStringSystemVariable(55, 1, text);
    EXPECT_EQ(text, "p");
    ReadStringSystemVariable(69, 1, text);
    EXPECT_EQ(text, "s1");
    // A call level without a frame reads zeros.
    mContext->mCallDepth = 5;
    EXPECT_EQ(ReadIntSystemVariable(53, 2), 0);
}

TEST_F(SystemVariablesTest, ReadsFollowTheDeclaredTypeAndStoreTheText) {
    DeclareRealVar(10, {}, 0.0);
    DeclareIntVar(110, {}, 0);
    DeclareStringVar(128, {}, "");
    g_ScriptPassCount = 3;
    // The declared type picks the reader, and the result is then converted to the type asked for:
    // variable 10 is real, and 3.14 becomes 3.
    EXPECT_EQ(ReadInt(10, 0), 3);
    EXPECT_EQ(ReadReal(110, 0), 3.0);
    EXPECT_STREQ(ReadString(128, 0), "W0");
    EXPECT_STREQ(FindVariable(128)->mStrings[0].mText.get(), "W0");
    // Bound readers take the place of the script machine's own.
    BindIntSystemVariable(110, [](uint32_t, int64_t) -> int64_t { return 123; });
    EXPECT_EQ(ReadInt(110, 0), 123);
    // This brings back the built-in reader, so 110 gives g_ScriptPassCount again, and keeps the
    // bound one out of later tests.
    ResetSystemVariableReaders();
    EXPECT_EQ(ReadInt(110, 0), 3);
}

}  // namespace

// Script threads: creation, priorities, start values, ending, queries and the state text.

#include <gtest/gtest.h>

#include "commands/thread_commands.h"
#include "commands/thread_state_text.h"
#include "game_fixture.h"

namespace {

constexpr uint32_t R = 1000;  // "var int r[32]"
constexpr uint32_t S = 1001;  // "var str s"

class ThreadTest : public GameFixture {
protected:
    // Nothing is appended to the body, because the labels of the other threads stand behind its
    // END_PROGRAM.
    std::vector<int32_t> Game(const std::string& body) {
        return RunBody("var int r[32]\nvar str s\nvar str st", body);
    }
};

TEST(ThreadPriorityTest, OperatorsKeepPrioritiesPositive) {
    // Operators 0 to 4 set, add, subtract, multiply and divide. A calculated result below 1
    // becomes 1: 10 - 10, 10 * -1 and 10 / 20 all give 1. A plain set is taken as given, even -5.
    // Division by zero and the unknown operator 9 keep the old priority.
    struct Case {
        int64_t mBase;
        uint8_t mOp;
        int64_t mValue;
        int64_t mResult;
    } cases[] = {
        {10, 0, 5, 5},  {10, 0, -5, -5}, {10, 1, 5, 15},  {10, 2, 4, 6},  {10, 2, 10, 1},
        {10, 3, 3, 30}, {10, 3, -1, 1},  {10, 4, 3, 3},   {10, 4, 0, 10}, {10, 4, 20, 1},
        {10, 4, -1, 1}, {10, 9, 3, 10},  {INT64_MIN, 4, -1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ThreadPriority(c.mBase, c.mOp, c.mValue), c.mResult) << c.mBase << " op " << int(c.mOp) << " " << c.mValue;
}

TEST_F(ThreadTest, ThreadsRunByPriorityWithTheirStartValues) {
    // C starts at 100 and is raised to 150, which still leaves it last. Each thread appends its
    // name to s, so the text records the order in which they ran.
    ASSERT_EQ(Game(R"(
THREAD_START NAME="A", *T, PRIORITY=300, I1=5, R2=7, S1="x"
THREAD_START NAME="B", *T, PRIORITY=200
THREAD_START NAME="C", *T, PRIORITY=100
THREAD_START NAME="C", PRIORITY+=50
LET r[0] = THREAD_COUNT
WAIT PASSES=2
LET r[4] = THREAD_COUNT
END_PROGRAM
*T
LET s += THREAD_NAME
IF THREAD_NAME == "A"
  LET r[1] = THREAD_INT[1]
  LET r[2] = THREAD_REAL[2] * 10
  LET r[3] = num(THREAD_STR[1] == "x")
END
THREAD_END)"),
              std::vector<int32_t>{});
    EXPECT_EQ(Text(S), "ABC");
    EXPECT_EQ(Int(R, 0), 5);  // the folder, SYSTEM and three threads
    EXPECT_EQ(Int(R, 1), 5);
    EXPECT_EQ(Int(R, 2), 70);
    EXPECT_EQ(Int(R, 3), 1);
    // The three threads have ended themselves, which leaves the two entries that were there
    // before.
    EXPECT_EQ(Int(R, 4), 2);
}

TEST_F(ThreadTest, AnotherPassRunsANewThreadInTheSameFrame) {
    // A thread above SYSTEM starts after the walk has passed its place: it runs in the next
    // frame, unless it asks for another pass.
    ASSERT_EQ(Game(R"(
LET r[0] = FRAME_COUNT
THREAD_START NAME="LATE", *T, PRIORITY=300
WAIT PASSES=2
LET r[2] = FRAME_COUNT
THREAD_START NAME="SOON", *U, PRIORITY=300, AGAIN=1
WAIT PASSES=3
END_PROGRAM
*T
LET r[1] = FRAME_COUNT
THREAD_END
*U
LET r[3] = FRAME_COUNT
THREAD_END)"),
              std::vector<int32_t>{});
    // r[0] was taken in the frame that started LATE, and the thread first ran one frame later.
    EXPECT_EQ(Int(R, 1), Int(R, 0) + 1);
    EXPECT_EQ(Int(R, 3), Int(R, 2));
}

TEST_F(ThreadTest, MovingAThreadKeepsItsCallsAndAReturnAtTheTopEndsIt) {
    // T is inside *INNER, waiting, when SYSTEM moves it to *MOVED; the one-pass wait before the
    // move lets it get there. The RETURN of *MOVED uses the call made by GOSUB *INNER and goes on
    // behind that line, so r[1] is set and T ends. The rest of *INNER is skipped, and r[9] stays
    // 0.
    ASSERT_EQ(Game(R"(
THREAD_START NAME="T", *T, PRIORITY=50
THREAD_START NAME="Q", *Q, PRIORITY=50
WAIT PASSES=1
THREAD_START NAME="T", *MOVED
WAIT PASSES=5
LET r[3] = THREAD_COUNT
END_PROGRAM
*T
GOSUB *INNER
LET r[1] = 1
THREAD_END
*INNER
WAIT PASSES=2
LET r[9] = 1
RETURN
*MOVED
THREAD_GET TARGET=r[0], CALL_DEPTH=1
RETURN
*Q
RETURN)"),
              std::vector<int32_t>{});
    EXPECT_EQ(Int(R, 0), 1);
    EXPECT_EQ(Int(R, 1), 1);
    EXPECT_EQ(Int(R, 9), 0);
    EXPECT_EQ(Int(R, 3), 2);  // T ended itself, Q returned from its top level
}

TEST_F(ThreadTest, QueriesOfThreads) {
    ASSERT_EQ(Game(R"(
THREAD_START NAME="T", *T, PRIORITY=42, RUNNING=1, ENABLED=1
THREAD_GET NAME="T", TARGET=r[0], PRIORITY=1
THREAD_GET NAME="T", TARGET=r[1], EXISTS=1
THREAD_GET NAME="GHOST", TARGET=r[2], EXISTS=1
LET r[2] += 5
THREAD_GET NAME="GHOST", TARGET=s, FILE=1
THREAD_GET TARGET=st, FILE=1
THREAD_GET TARGET=r[3], LINE=1
GOSUB *SUB
THREAD_START NAME="T", ENABLED=0
THREAD_GET NAME="T", TARGET=r[6], ENABLED=1
END_PROGRAM
*SUB
THREAD_GET TARGET=r[4], CALLER_LINE=1
THREAD_GET TARGET=r[5], CALL_DEPTH=1
RETURN
*T
WAIT PASSES=100)"),
              std::vector<int32_t>{});
    EXPECT_EQ(Int(R, 0), 42);
    EXPECT_EQ(Int(R, 1), 1);
    // Asking whether an unknown thread exists gives 0 and no report, and the script adds 5 to it.
    // Asking for its file gives an empty text in the same quiet way.
    EXPECT_EQ(Int(R, 2), 5);
    EXPECT_EQ(Text(S), "");
    EXPECT_EQ(Text(1002), "main.kss");
    // This and the next number count lines of the whole script, declarations included. A line
    // added above either command shifts them.
    EXPECT_EQ(Int(R, 3), 14);  // the line of that THREAD_GET
    EXPECT_EQ(Int(R, 4), 15);  // the line of the GOSUB
    EXPECT_EQ(Int(R, 5), 1);
    EXPECT_EQ(Int(R, 6), 0);
}

TEST_F(ThreadTest, RefusedStartsAndEnds) {
    // Each body must report exactly one error. THREAD_END without a name means the running thread,
    // here SYSTEM, and gets the same refusal as naming it. A start without a label can only change
    // an existing thread, so an unknown name is an error.
    struct Case {
        const char* mBody;
        int32_t mError;
    } cases[] = {
        {"THREAD_END", 101420},
        {"THREAD_END NAME=\"SYSTEM\"", 101420},
        {"THREAD_END NAME=\"GHOST\"", 101400},
        {"THREAD_START NAME=\"GHOST\", PRIORITY=3", 101400},
        {"THREAD_START NAME=\"A/\", *X\n*X\nEND_PROGRAM", 101293},
        {"THREAD_START NAME=\"B\", LABEL=\"X\" + \"Y\"", 108180},
        {"THREAD_START NAME=\"B\", *X, STATE=\"junk\"\n*X\nEND_PROGRAM", 900000},
        {"THREAD_GET TARGET=r[0], FILE=1", 101140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mBody);
        EXPECT_EQ(Game(c.mBody), std::vector<int32_t>{c.mError});
    }
}

TEST_F(ThreadTest, StateTextRestoresPositionStacksAndScript) {
    // SYSTEM keeps its state inside a loop, a block and a call in the second script; a new
    // thread started from the text goes on from there with the same stacks.
    ASSERT_TRUE(Load({{"main.kss", R"(
include "system.kss"
var int r[32]
var str st
*SYSTEM_START
LOOP 3
  IF 1
    GOSUB *SUB
  END
END
IF THREAD_NAME == "B"
  LET r[21] = 1
  THREAD_END
END
THREAD_START NAME="B", *SUB, STATE=st
WAIT PASSES=2
END_PROGRAM
)"},
                      {"sub.kss", R"(
*SUB
IF LOOP_COUNT == 2 && THREAD_NAME == "SYSTEM"
  THREAD_GET TARGET=st, STATE=1
END
IF THREAD_NAME == "B"
  LET r[10 + r[0]] = LOOP_COUNT
  LET r[0] += 1
  THREAD_GET TARGET=r[30], BLOCK_DEPTH=1
END
RETURN
)"}}));
    Run();
    EXPECT_EQ(Reports(), std::vector<int32_t>{});
    EXPECT_EQ(Int(R, 0), 2);
    EXPECT_EQ(Int(R, 10), 2);
    EXPECT_EQ(Int(R, 11), 3);
    EXPECT_EQ(Int(R, 30), 2);  // the loop's IF and this one
    // B gets here only if the saved return position led back into the first script.
    EXPECT_EQ(Int(R, 21), 1);
}

TEST(ThreadStateTextTest, TextsRoundTripAndDamageIsRefused) {
    ExecContext c;
    c.mBlockDepth = 2;
    c.mBlocks[0] = {1, 10, 20};
    c.mBlocks[1] = {1, 12, 18};
    c.mCallDepth = 1;
    // Frames are held by pointer, so the one that mCallDepth counts has to be created before its
    // fields are set.
    c.mFrames[0] = std::make_unique<CallFrame>();
    c.mFrames[0]->mSavedBlockDepth = 2;
    c.mFrames[0]->mSavedLoopDepth = 1;
    c.mFrames[0]->mReturnIndex = 15;
    c.mFrames[0]->mReturnScript = 3;
    c.mLoopDepth = 1;
    // The counter needs more than 32 bits and the count is negative, to show what the text keeps
    // of each.
    c.mLoops[0] = {0, 5, 30, 0x100000002LL, -1};
    c.mMessageMarks[0] = 77;
    c.mCommandIndex = 16;
    std::string text = ThreadStateText(c, "Sub.kss");
    // The script keeps this text in a string variable, so it must hold no zero byte.
    EXPECT_EQ(text.find('\0'), std::string::npos);
    // The tag takes 8 bytes. Each of the three lists starts with a count of 2 letters, followed by
    // 18 for a block, 20 for a call and 34 for a loop. Three numbers of 8 letters and the 7
    // letters of the name end it: 135 in all.
    EXPECT_EQ(text.size(), 8u + 2 + 2 * 18 + 2 + 20 + 2 + 34 + 24 + 7);

    ThreadState s;
    ASSERT_TRUE(ParseThreadState(text, s));
    ASSERT_EQ(s.mBlocks.size(), 2u);
    EXPECT_EQ(s.mBlocks[1].mHead, 12);
    EXPECT_EQ(s.mBlocks[1].mEnd, 18);
    ASSERT_EQ(s.mCalls.size(), 1u);
    EXPECT_EQ(s.mCalls[0].mReturnIndex, 15);
    EXPECT_EQ(s.mCalls[0].mReturnScript, 3);
    ASSERT_EQ(s.mLoops.size(), 1u);
    EXPECT_EQ(s.mLoops[0].mCounter, 2);  // the low 32 bits
    EXPECT_EQ(s.mLoops[0].mCount, -1);   // sign-extended
    EXPECT_EQ(s.mMessageMark, 77);
    EXPECT_EQ(s.mCommandIndex, 16);
    EXPECT_EQ(s.mScriptName, "Sub.kss");

    // Overwrites as many bytes as it is given in a copy, so the length and the other positions
    // stay as they were.
    auto with = [&](size_t at, const std::string& bytes) {
        std::string t = text;
        t.replace(at, bytes.size(), bytes);
        return t;
    };
    // Numbers are written as hexadecimal digits with a to p for 0 to 15. The first six letters are
    // three empty lists, and the final "bah" is 0x107 = 263, the length of the name.
    std::string longName = "\x01\x02\x03\x04\x05\x06\x07\x08" "aaaaaa" "aaaaaaaa" "aaaaaaaa" "aaaaabah" +
                           std::string(263, 'x');
    // The numbers follow from the layout: "ea" at 8 is 0x40 = 64 blocks, and since the second
    // block covers bytes 28 to 45, a cut at 40 falls inside it.
    const std::string damaged[] = {
        text.substr(0, 7),                       // shorter than the tag
        with(0, "\x09"),                         // another tag
        with(8, "ea"),                           // 64 blocks
        with(10, "q"),                           // a letter outside a..p
        text.substr(0, text.size() - 1),         // the name runs past the end
        text.substr(0, 40),                      // a block runs past the end
        longName,                                // a name of 263 bytes
    };
    for (const std::string& d : damaged) EXPECT_FALSE(ParseThreadState(d, s)) << d.size();
    std::string name262 = "\x01\x02\x03\x04\x05\x06\x07\x08" "aaaaaa" "aaaaaaaa" "aaaaaaaa" "aaaaabag" +
                          std::string(262, 'x');
    // The longest name accepted; one letter more is refused above.
    EXPECT_TRUE(ParseThreadState(name262, s));
}

}  // namespace

// Jumps, calls, IF blocks, loops and waits, run as small games.

#include <gtest/gtest.h>

#include "game_fixture.h"
#include "script/exec_context.h"
#include "script/object_tree.h"
#include "script/state.h"

namespace {

// i follows as 1001, and what a test passes in `more` starts at 1002.
constexpr uint32_t R = 1000;  // "var int r[32]", the first user variable

class FlowTest : public GameFixture {
protected:
    std::vector<int32_t> Game(const std::string& body, const std::string& more = "") {
        return RunBody("var int r[32]\nvar int i\n" + more, body + "\nEND_PROGRAM");
    }
};

TEST_F(FlowTest, LoopsRunTheirCountAndReadTheirCounter) {
    // count 3 -> 3 bodies, 0 -> none, -5 -> one, -1 -> until LOOP_BREAK; LOOP_COUNT 1, 2, 3.
    ASSERT_EQ(Game(R"(
LOOP 3
  LET r[0] += 1
  LET r[10 + LOOP_COUNT] = LOOP_COUNT
END
LOOP 0
  LET r[1] += 1
END
LOOP -5
  LET r[2] += 1
END
LOOP
  LET r[3] += 1
  IF r[3] == 7
    LOOP_BREAK
  END
END
LET r[4] = LOOP_COUNT)"),
              std::vector<int32_t>{});
    EXPECT_EQ(Int(R, 0), 3);
    EXPECT_EQ(Int(R, 1), 0);
    EXPECT_EQ(Int(R, 2), 1);
    EXPECT_EQ(Int(R, 3), 7);
    // LOOP_COUNT reads 0 once no loop is open.
    EXPECT_EQ(Int(R, 4), 0);
    EXPECT_EQ(Int(R, 11), 1);
    EXPECT_EQ(Int(R, 12), 2);
    EXPECT_EQ(Int(R, 13), 3);
}

TEST_F(FlowTest, BreakAndContinueLeaveSeveralLevels) {
    // N counts loops from the innermost outwards and passes over the IF between them. In the
    // second part each outer iteration runs the inner body once before N=2 continues the outer
    // loop, so r[2] ends at 3 and the lines behind the jump are never reached.
    ASSERT_EQ(Game(R"(
LOOP 3
  LOOP 4
    LET r[0] += 1
    IF LOOP_COUNT == 2
      LOOP_BREAK N=2
    END
  END
  LET r[1] += 1
END
LOOP 3
  LET i = LOOP_COUNT
  LOOP 4
    LET r[2] += 1
    LOOP_CONTINUE N=2
    LET r[3] += 1
  END
  LET r[4] += 1
END
LET r[5] = i)"),
              std::vector<int32_t>{});
    EXPECT_EQ(Int(R, 0), 2);  // the outer loop ends at the inner second iteration
    EXPECT_EQ(Int(R, 1), 0);
    EXPECT_EQ(Int(R, 2), 3);  // continuing the outer loop counts its iterations
    EXPECT_EQ(Int(R, 3), 0);
    EXPECT_EQ(Int(R, 4), 0);
    EXPECT_EQ(Int(R, 5), 3);
}

// Asking for three loops when two are open is an error, as is leaving a block that was never
// opened. A stray RETURN is reported under the name GOSUB. The missing labels are put together by
// expressions, and the report must name the finished text, such as "NO" + str(1) as NO1.
TEST_F(FlowTest, UnmatchedEndsAndDepthsReport) {
    struct Case {
        const char* mBody;
        int32_t mError;
        const char* mText;
    } cases[] = {
        {"LOOP 2\n  LOOP 2\n    LOOP_BREAK N=3\n  END\nEND", 101300, "LOOP_BREAK"},
        {"LOOP_CONTINUE", 101300, "LOOP_CONTINUE"},
        {"IF_BREAK", 101300, "IF_BREAK"},
        {"IF_RETEST N=2", 101300, "IF_RETEST"},
        {"RETURN", 101300, "GOSUB"},
        {"GOTO LABEL=\"NO\" + \"WHERE\"", 108180, "NOWHERE"},
        {"GOSUB LABEL=\"NO\" + str(1)", 108180, "NO1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mBody);
        EXPECT_EQ(Game(c.mBody), std::vector<int32_t>{c.mError});
        EXPECT_NE(FirstReportText().find(c.mText), std::string::npos) << FirstReportText();
    }
}

TEST_F(FlowTest, IfChainsTakeOneBranch) {
    // i takes the values 1 to 4, one for each branch, and is also the index written, so a second
    // branch taken by mistake would overwrite the value. The last block has an empty IF part and
    // must still reach its ELSE.
    ASSERT_EQ(Game(R"(
LOOP 4
  LET i = LOOP_COUNT
  IF i == 1
    LET r[i] = 10
  ELSEIF i == 2
    LET r[i] = 20
  ELSEIF i == 3
    LET r[i] = 30
  ELSE
    LET r[i] = 40
  END
END
IF 0
  LET r[9] = 1
END
IF 1
  IF 0
  ELSE
    LET r[8] = 1
  END
END)"),
              std::vector<int32_t>{});
    EXPECT_EQ(Int(R, 1), 10);
    EXPECT_EQ(Int(R, 2), 20);
    EXPECT_EQ(Int(R, 3), 30);
    EXPECT_EQ(Int(R, 4), 40);
    EXPECT_EQ(Int(R, 8), 1);
    EXPECT_EQ(Int(R, 9), 0);
}

TEST_F(FlowTest, IfBreakAndRetest) {
    // IF_BREAK N=2 leaves both blocks, which skips r[1] and r[2]. IF_RETEST evaluates the
    // condition again, so r[4] climbs from 0 to 3 before the block is passed. The depth is read
    // after each part, as a block left early must not stay counted as open.
    ASSERT_EQ(Game(R"(
IF 1
  IF 1
    LET r[0] = 1
    IF_BREAK N=2
    LET r[1] = 1
  END
  LET r[2] = 1
END
THREAD_GET TARGET=r[3], BLOCK_DEPTH=1
IF r[4] < 3
  LET r[4] += 1
  IF_RETEST
END
THREAD_GET TARGET=r[5], BLOCK_DEPTH=1)"),
              std::vector<int32_t>{});
    EXPECT_EQ(Int(R, 0), 1);
    EXPECT_EQ(Int(R, 1), 0);
    EXPECT_EQ(Int(R, 2), 0);
    EXPECT_EQ(Int(R, 3), 0);
    EXPECT_EQ(Int(R, 4), 3);
    EXPECT_EQ(Int(R, 5), 0);
}

TEST_F(FlowTest, GotoTakesTheDepthsOfItsLabel) {
    // Out of two open blocks to depth 0; inside a subroutine the label's depth counts from
    // the caller's depth (1 open block at the call).
    ASSERT_EQ(Game(R"(
IF 1
  IF 1
    GOTO *OUT
  END
END
*OUT
THREAD_GET TARGET=r[0], BLOCK_DEPTH=1
IF 1
  GOSUB *SUB
END
THREAD_GET TARGET=r[2], BLOCK_DEPTH=1
LET i = 2
GOTO LABEL="T" + str(i)
LET r[3] = 99
*T2
LET r[4] = 1
END_PROGRAM
*SUB
IF 1
  GOTO *INNER
  *INNER
  THREAD_GET TARGET=r[1], BLOCK_DEPTH=1
END
RETURN)"),
              std::vector<int32_t>{});
    EXPECT_EQ(Int(R, 0), 0);
    EXPECT_EQ(Int(R, 1), 2);
    EXPECT_EQ(Int(R, 2), 0);  // RETURN keeps the depths; the caller's END closed its block
    EXPECT_EQ(Int(R, 3), 0);
    EXPECT_EQ(Int(R, 4), 1);
}

TEST_F(FlowTest, CallsPassAndReturnValues) {
    // I2 is left out on purpose, to tell a missing value from a given one. PARAM_INT[1] arrives as
    // 4 and is raised to 5 in the subroutine, so the returned value is 5 * 10 = 50.
    ASSERT_EQ(Game(R"(
GOSUB *SUB, I1=4, I3=6, R1=1.5, S1="ab"
LET r[5] = RESULT_INT[1]
LET r[6] = RESULT_INT[2]
LET r[7] = RESULT_GIVEN[1] * 100 + RESULT_INT_GIVEN[2] * 10 + RESULT_STR_GIVEN[1]
LET r[8] = RESULT_REAL[1] * 10
LET r[9] = num(RESULT_STR[1])
GOSUB *EMPTY
LET r[10] = RESULT_INT[1]
END_PROGRAM
*SUB
LET r[0] = PARAM_INT[1]
LET r[1] = PARAM_INT[2] * 10 + PARAM_INT_GIVEN[2]
LET r[2] = PARAM_INT[3] * 10 + PARAM_GIVEN[3]
LET r[3] = PARAM_REAL[1] * 10
LET r[4] = PARAM_STR_GIVEN[1]
LET PARAM_INT[1] += 1
RETURN I1=PARAM_INT[1] * 10, R1=2.5, S1="77"
*EMPTY
RETURN)"),
              std::vector<int32_t>{});
    EXPECT_EQ(Int(R, 0), 4);
    EXPECT_EQ(Int(R, 1), 0);  // place 2 was not given: 0 and its flag 0
    EXPECT_EQ(Int(R, 2), 61);
    EXPECT_EQ(Int(R, 3), 15);
    EXPECT_EQ(Int(R, 4), 1);
    EXPECT_EQ(Int(R, 5), 50);
    EXPECT_EQ(Int(R, 6), 0);
    // 1 * 100 + 0 * 10 + 1: the first integer and the text were returned, the second integer was
    // not.
    EXPECT_EQ(Int(R, 7), 101);
    EXPECT_EQ(Int(R, 8), 25);
    EXPECT_EQ(Int(R, 9), 77);
    EXPECT_EQ(Int(R, 10), 0);  // a RETURN without values passes none
}

TEST_F(FlowTest, NestingLimitsReport) {
    // 63 levels of calls are allowed; the call to level 64 is refused.
    EXPECT_EQ(Game("*DEEP\nLET i += 1\nGOSUB *DEEP"), std::vector<int32_t>{101600});
    EXPECT_NE(FirstReportText().find("GOSUB の入れ子が深すぎます。\n64 段"), std::string::npos) << FirstReportText();
    // The first pass runs into *DEEP without a call and counts 1; the 63 allowed calls add the
    // rest, and the refused one adds nothing.
    EXPECT_EQ(Int(1001), 64);

    std::string blocks, loops;
    // Each level counts itself just after it opens, so the value of i afterwards is the number of
    // levels that were accepted.
    for (int level = 0; level < 64; ++level) blocks += "IF 1\nLET i += 1\n", loops += "LOOP 1\nLET i += 1\n";
    for (int level = 0; level < 64; ++level) blocks += "END\n", loops += "END\n";
    EXPECT_EQ(Game(blocks), std::vector<int32_t>{101600});
    EXPECT_NE(FirstReportText().find("IF の入れ子が深すぎます。"), std::string::npos) << FirstReportText();
    // One less than for calls, because here nothing is counted before the first block opens.
    EXPECT_EQ(Int(1001), 63);
    EXPECT_EQ(Game(loops), std::vector<int32_t>{101600});
    EXPECT_NE(FirstReportText().find("LOOP の入れ子が深すぎます。"), std::string::npos) << FirstReportText();
    EXPECT_EQ(Int(1001), 63);
}

TEST_F(FlowTest, WaitsByPassesAndByTime) {
    // A wait of 0 passes and 0 ms does not give up the pass, so r[2] equals r[1].
    ASSERT_EQ(Game(R"(
LET r[0] = PASS_COUNT
WAIT PASSES=1
LET r[1] = PASS_COUNT
WAIT PASSES=0, TIME=0
LET r[2] = PASS_COUNT
LET r[3] = CLOCK[0]
WAIT TIME=100
LET r[4] = CLOCK[0])"),
              std::vector<int32_t>{});
    EXPECT_EQ(Int(R, 1) - Int(R, 0), 1);
    EXPECT_EQ(Int(R, 2), Int(R, 1));
    // 16 ms frames: the first pass at or after the deadline.
    EXPECT_GE(Int(R, 4) - Int(R, 3), 100);
    // The bound is 100 plus one frame of 16 ms. With both readings taken at the start of a frame,
    // the wait ends after 7 frames, at 112 ms.
    EXPECT_LT(Int(R, 4) - Int(R, 3), 116);
}

TEST_F(FlowTest, LabelExistsWritesOnlyWhenAsked) {
    ASSERT_EQ(Game(R"(
LET r[0] = 5
LABEL_EXISTS LABEL="HERE", TARGET=r[0]
LABEL_EXISTS LABEL="HERE", TARGET=r[1], CHECK=1
LABEL_EXISTS LABEL="GONE", TARGET=r[2], CHECK=1
*HERE
LET r[3] = 1)"),
              std::vector<int32_t>{});
    // Without CHECK=1 the target is not written, even though the label exists.
    EXPECT_EQ(Int(R, 0), 5);
    EXPECT_EQ(Int(R, 1), 1);
    EXPECT_EQ(Int(R, 2), 0);
    // The target must be a number variable; a text one is refused.
    EXPECT_EQ(Game("LABEL_EXISTS LABEL=\"X\", TARGET=s, CHECK=1", "var str s"), std::vector<int32_t>{101140});
}

}  // namespace

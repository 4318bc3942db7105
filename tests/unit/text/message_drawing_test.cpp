// The message queue drawn into the message layer: line breaking, character timing under the
// virtual clock, click waits, the continue and skip keys of the message step, pages and a
// full layer.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "common/cp932.h"
#include "core/error_report.h"
#include "platform/os/clock.h"
#include "script/exec_context.h"
#include "script/state.h"
#include "text/line_breaking.h"
#include "text/message_drawing.h"
#include "text/message_step.h"
#include "text/message_text.h"
#include "text/state.h"
#include "text/text_hook.h"
#include "text_fixture.h"

namespace {

class MessageDrawingTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        UseInstalledFonts();
        g_FontSlots[0].mFace = FaceIndex("ＭＳ ゴシック");  // fixed pitch: advances of 20 and 10
        os::UseVirtualClock(1000);
        mKeys.fill(0);
        g_KeyCounterSource = mKeys.data();
        ResetMessageText();  // the message starts finished: this empties it
        mLayer = AddLayer(100, 50);
        g_MessageText.mLayer = mLayer;
    }
    void TearDown() override {
        g_KeyCounterSource = nullptr;
        os::UseRealClock();
        TextTest::TearDown();
    }
    void Queue(const std::string& utf8) { ASSERT_TRUE(AppendCharacters(Utf8ToCp932(utf8))); }
    // Draws the whole queue at once.
    void DrawAll() {
        g_ShowAtOnce = true;
        DrawMessageText();
    }
    int32_t InkBelow(int32_t top) {
        int32_t n = 0;
        for (int32_t y = top; y < Layer(mLayer).mHeight; ++y)
            for (int32_t x = 0; x < Layer(mLayer).mWidth; ++x) n += Layer(mLayer).At(x, y)[3] != 0;
        return n;
    }

    std::array<int64_t, 1024> mKeys{};
    ObjectNode* mLayer = nullptr;
    MessageText& m = g_MessageText;
};

TEST_F(MessageDrawingTest, LineBreakingRules) {
    struct Case {
        const char* mText;
        int32_t mPenX;
        int32_t mPenXAfter, mPenYAfter;  // after drawing the first character
    };
    const Case cases[] = {
        {"あ", 40, 60, 0},    // room for more than three cells: drawn where it is
        {"あ", 60, 20, 20},   // room for one more cell: an ordinary character goes to the next line
        {"。", 60, 80, 0},    // ... but "。" may not start a line and stays
        {"ょ", 60, 80, 0},
        {"」", 60, 80, 0},
        {"A", 60, 10, 20},    // one-byte characters always move
        {"「", 40, 20, 20},   // fewer than four cells left: "「" may not end a line
        {"（", 30, 20, 20},
        {"「", 10, 30, 0},    // four cells or more: it stays
        {"あ", 78, 20, 20},   // no room for the cell at all: next line
    };
    for (const Case& c : cases) {
        m.mFinished = 1;
        ResetMessageText();
        m.mPenX = c.mPenX;
        m.mPenY = 0;
        Queue(c.mText);
        DrawAll();
        EXPECT_EQ(m.mPenX, c.mPenXAfter) << c.mText << " at " << c.mPenX;
        EXPECT_EQ(m.mPenY, c.mPenYAfter) << c.mText << " at " << c.mPenX;
        EXPECT_EQ(m.mTextPosition, m.mTextLength) << c.mText;
    }
}

TEST_F(MessageDrawingTest, ExclamationAndQuestionMarkStayTogetherInTheirFirstStyle) {
    m.mPenX = 40;
    m.mColor = 0xFF0000;
    Queue("！？");
    m.mColor = 0x0000FF;
    Queue("あ");
    g_ShowAtOnce = true;
    m.mDrawPosition = 0;
    EXPECT_TRUE(BreakLine(mLayer));
    EXPECT_EQ(m.mPenX, 80);
    EXPECT_EQ(m.mTextPosition, 4);
    EXPECT_EQ(m.mDrawPosition, 1);  // the step's own advance passes the "？" entry
    ++m.mDrawPosition;
    DrawMessageText();  // "あ" from its own entry, on the next line, in its own colour
    EXPECT_EQ(m.mPenY, 20);
    bool red = false, blue = false;
    for (int32_t y = 0; y < 50; ++y)
        for (int32_t x = 0; x < 100; ++x) {
            const uint8_t* p = Layer(mLayer).At(x, y);
            if (p[3] == 0) continue;
            if (y < 20) red |= p[2] > 0 && p[0] == 0;
            else blue |= p[0] > 0 && p[2] == 0;
            EXPECT_FALSE(y < 20 && p[0] != 0) << x << "," << y;
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
}

TEST_F(MessageDrawingTest, AFullLayerPassesOverTheRestOfTheMessageOneEntryPerDelay) {
    m.mDelay = 40;
    Queue("ああああああああああああ");  // 12 characters, 4 per line, room for 2 lines of 20 in 50
    DrawAll();
    EXPECT_EQ(m.mPenY, 40);
    EXPECT_EQ(m.mTextPosition, m.mTextLength);
    EXPECT_EQ(m.mDrawPosition, m.mEntryCount);
    EXPECT_EQ(InkBelow(40), 0);
    // The same with the delays: once full, each remaining entry is passed after its delay.
    m.mFinished = 1;
    ResetMessageText();
    m.mPenX = m.mPenY = 0;
    Queue("ああああああああああああ");
    DrawMessageText();
    EXPECT_EQ(m.mDrawPosition, 1);
    os::AdvanceVirtualClock(40 * 8);  // eight more: the last of them finds the layer full
    DrawMessageText();
    EXPECT_EQ(m.mDrawPosition, 9);
    EXPECT_EQ(m.mTextPosition, m.mTextLength);
    os::AdvanceVirtualClock(39);
    DrawMessageText();
    EXPECT_EQ(m.mDrawPosition, 9);
    os::AdvanceVirtualClock(1);
    DrawMessageText();
    EXPECT_EQ(m.mDrawPosition, 10);
}

// A line is drawn while its bottom and a 2-pixel margin stay above the layer's bottom: N
// lines of 20 pixels need a layer of N x 20 + 3 pixels. One pixel less holds one line fewer,
// one more holds the same N.
TEST_F(MessageDrawingTest, ALayerHoldsItsLinesToThePixel) {
    struct Case {
        int32_t mHeight;
        int32_t mLines;
    };
    const Case cases[] = {{22, 0}, {23, 1}, {24, 1}, {42, 1}, {43, 2}, {44, 2}, {62, 2}, {63, 3}, {64, 3}};
    for (const Case& c : cases) {
        m.mFinished = 1;
        ResetMessageText();
        m.mPenX = m.mPenY = 0;
        m.mLayer = AddLayer(100, c.mHeight);
        Queue("ああああああああああああああああ");  // 16 characters, 4 a line
        DrawAll();
        FakeLayer& layer = Layer(m.mLayer);
        int32_t lines = 0;
        for (int32_t line = 0; line * 20 < c.mHeight; ++line) {
            bool ink = false;
            for (int32_t y = line * 20; y < std::min(c.mHeight, line * 20 + 20); ++y)
                for (int32_t x = 0; x < 100; ++x) ink = ink || layer.At(x, y)[3] != 0;
            lines += ink ? 1 : 0;
        }
        EXPECT_EQ(lines, c.mLines) << "a layer of " << c.mHeight << " pixels";
        EXPECT_EQ(m.mTextPosition, m.mTextLength) << "the rest is passed over";
    }
}

TEST_F(MessageDrawingTest, CharacterDelaysUnderTheVirtualClock) {
    m.mDelay = 40;
    Queue("Aあいb");
    struct Step {
        uint32_t mAdvance;
        int32_t mDrawn;
    };
    // The first character at once; two-byte characters after 40 ms, one-byte after 20 ms.
    for (Step s : {Step{0, 1}, Step{39, 1}, Step{1, 2}, Step{39, 2}, Step{1, 3}, Step{19, 3}, Step{1, 4}}) {
        os::AdvanceVirtualClock(s.mAdvance);
        DrawMessageText();
        EXPECT_EQ(m.mDrawPosition, s.mDrawn);
    }
    EXPECT_EQ(m.mTextPosition, 6);
    // The timing moves on by exactly each delay, so a late frame catches up at once.
    m.mFinished = 1;
    ResetMessageText();
    Queue("ああああ");
    DrawMessageText();
    os::AdvanceVirtualClock(125);
    DrawMessageText();
    EXPECT_EQ(m.mDrawPosition, 4);
}

TEST_F(MessageDrawingTest, TheFirstMessageAfterStartKeepsItsPace) {
    g_MessageText = MessageText{};  // as at start: nothing has set the character timing yet
    m.mLayer = mLayer;
    m.mDelay = 40;
    os::AdvanceVirtualClock(5000000);
    Queue("ああああ");
    DrawMessageText();
    EXPECT_EQ(m.mDrawPosition, 1);  // not all four: the delays count from this first step
    os::AdvanceVirtualClock(40);
    DrawMessageText();
    EXPECT_EQ(m.mDrawPosition, 2);
}

TEST_F(MessageDrawingTest, ClickWaitStopsUntilAContinueKeyIsPressedThisFrame) {
    Queue("あ");
    AppendBareCode('C');
    Queue("い");
    AppendBareCode('E');
    ExecContext context;
    context.mMessageWait = 1;
    MessageStep(context);
    EXPECT_EQ(m.mTextPosition, 2);
    EXPECT_EQ(m.mClickWait, 1);
    EXPECT_EQ(m.mDrawPosition, 1);
    mKeys[1] = 2;  // held since the last frame: no continue
    MessageStep(context);
    EXPECT_EQ(m.mDrawPosition, 1);
    mKeys[1] = 0;
    mKeys[13] = 1;  // Enter pressed in this frame
    MessageStep(context);
    EXPECT_EQ(m.mClickWait, 0);
    EXPECT_EQ(m.mDrawPosition, 2);
    EXPECT_EQ(context.mMessageWait, 1);
    mKeys[13] = 0;
    MessageStep(context);  // the rest is drawn, the message is finished and emptied
    EXPECT_EQ(context.mMessageWait, 0);
    EXPECT_EQ(m.mEntryCount, 0);
    EXPECT_EQ(m.mFinished, 0);
    EXPECT_EQ(m.mPenX, 40);  // the pen keeps its place for the next message
}

TEST_F(MessageDrawingTest, SkipKeyShowsEverythingAndPassesClickWaits) {
    m.mDelay = 1000;
    Queue("あいう");
    AppendBareCode('C');
    Queue("えお");
    AppendBareCode('C');
    AppendBareCode('E');
    ExecContext context;
    context.mMessageWait = 1;
    mKeys[17] = 5;  // Ctrl held
    MessageStep(context);
    EXPECT_EQ(m.mTextPosition, 6);
    EXPECT_EQ(m.mDrawPosition, 4);  // the first click wait is passed in the same step
    MessageStep(context);
    MessageStep(context);
    EXPECT_EQ(context.mMessageWait, 0);
    // A continue key in the middle of the delays shows the rest up to the next click wait.
    mKeys[17] = 0;
    Queue("あいう");
    AppendBareCode('C');
    AppendBareCode('E');
    context.mMessageWait = 1;
    MessageStep(context);
    EXPECT_EQ(m.mTextPosition, 2);
    mKeys[1] = 1;
    MessageStep(context);
    mKeys[1] = 0;
    MessageStep(context);
    EXPECT_EQ(m.mTextPosition, 6);
    EXPECT_EQ(m.mClickWait, 1);
}

TEST_F(MessageDrawingTest, ModeZeroCollectsWithoutWaitingAndNoLayerDrawsNothing) {
    ExecContext context;
    Queue("あ");
    m.mMode = 0;
    m.mFinished = 1;
    context.mMessageWait = 1;
    MessageStep(context);
    EXPECT_EQ(context.mMessageWait, 0);
    EXPECT_EQ(m.mEntryCount, 0);

    m.mMode = 1;
    Queue("あい");
    m.mLayer = nullptr;
    DrawAll();
    EXPECT_EQ(m.mDrawPosition, 0);
    EXPECT_EQ(Layer(mLayer).CountOpaque(), 0);
}

TEST_F(MessageDrawingTest, PagesNewLinesAndUnknownCodes) {
    Queue("あい");
    AppendControlEntry('R');
    Queue("う");
    DrawAll();
    EXPECT_EQ(m.mPenX, 20);
    EXPECT_EQ(m.mPenY, 20);
    EXPECT_GT(Layer(mLayer).CountOpaque(), 0);
    AppendBareCode('P');
    DrawAll();
    EXPECT_EQ(Layer(mLayer).CountOpaque(), 0);
    EXPECT_EQ(m.mPenX, 0);
    EXPECT_EQ(m.mPenY, 0);
    AppendBareCode('Z');
    DrawAll();
    ASSERT_EQ(ReportedErrors().size(), 1u);
    EXPECT_EQ(ReportedErrors()[0].mNumber, 900010);
    EXPECT_EQ(m.mCodes[static_cast<size_t>(m.mDrawPosition)], 'Z');
}

// The hook sends the message as soon as its last character is drawn, while the message still
// waits for the click at its end, and only once.
TEST_F(MessageDrawingTest, TextHookPrintsEachMessageOnceShownToItsEnd) {
    SetTextHookMode(*ParseTextHookMode("stdout"));
    Queue("吾輩は");
    AppendControlEntry('R');
    Queue("猫である。");
    AppendBareCode('C');
    AppendBareCode('P');
    AppendBareCode('E');
    ExecContext context;
    context.mMessageWait = 1;
    testing::internal::CaptureStdout();
    MessageStep(context);
    std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_EQ(m.mClickWait, 1) << "the message waits for its click";
    mKeys[1] = 1;
    testing::internal::CaptureStdout();
    MessageStep(context);
    mKeys[1] = 0;
    MessageStep(context);
    std::string afterClick = testing::internal::GetCapturedStdout();
    EXPECT_EQ(shown, "吾輩は\n猫である。\n");
    EXPECT_EQ(afterClick, "") << "sent once";
    EXPECT_EQ(context.mMessageWait, 0);
    EXPECT_FALSE(ParseTextHookMode("stderr").has_value());
}

TEST_F(MessageDrawingTest, QueueRefusesEntriesPastItsArrays) {
    for (int32_t i = 0; i < kMessageEntries; ++i) ASSERT_TRUE(AppendControlEntry('R'));
    EXPECT_FALSE(AppendControlEntry('R'));
    EXPECT_FALSE(AppendBareCode('E'));
    EXPECT_FALSE(AppendCharacters("a"));
    EXPECT_EQ(m.mEntryCount, kMessageEntries);
    EXPECT_EQ(m.mCodes[kMessageEntries], '\0');
    EXPECT_EQ(m.mTextLength, 0);
}

}  // namespace

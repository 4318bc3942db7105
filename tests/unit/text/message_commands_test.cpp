// The message commands as scripts use them: the entries they queue with their styles and
// delays, the limits of the text and the queue, the end of a message and the wait for it, the
// message settings, the text style commands and MESSAGE_BOX.

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "core/error_report.h"
#include "platform/ui/message_box.h"
#include "script/exec_context.h"
#include "script/object_tree.h"
#include "script/state.h"
#include "script/system_variables.h"
#include "script/variable_store.h"
#include "script_game.h"
#include "text/message_text.h"
#include "text/state.h"

namespace {

// Runs small scripts made of message commands and checks what they leave behind: the queued
// entries, the script variables, the font slots, the layers and the reported error numbers. A test
// loads a script, may then prepare layers, keys or queued text, and runs it either to its end or
// frame by frame with Pass. The commands work on global state, chiefly g_MessageText, so tests
// that loop over cases set the fixture up again for each one.
class MessageCommandsTest : public ScriptGameTest {
protected:
    // Reads up to the first zero byte and not up to mEntryCount, so the codes and the count can be
    // checked apart from each other.
    std::string Codes() const { return std::string(g_MessageText.mCodes.data()); }
    std::string Text() const { return std::string(g_MessageText.mText.data(), static_cast<size_t>(g_MessageText.mTextLength)); }
    // The delay array has room for the whole queue; only the first mEntryCount values belong to
    // the message.
    std::vector<int16_t> Delays() const {
        return {g_MessageText.mEntryDelays.begin(), g_MessageText.mEntryDelays.begin() + g_MessageText.mEntryCount};
    }
    // The script's main thread is the object named SYSTEM; its context holds the message wait and
    // the two marks of MESSAGE_END.
    ExecContext* System() { return static_cast<ExecContext*>(FindNode(g_ThreadRoot, "SYSTEM", kFindObject)->mPayload); }
    MessageText& m = g_MessageText;
};

TEST_F(MessageCommandsTest, ValuesAndTextQueueOneEntryPerCharacterWithItsDelay) {
    struct Case {
        const char* mCommands;
        std::string mText;  // Shift-JIS
        std::string mCodes;
        std::vector<int16_t> mDelays;
    };
    // The code is '1' for a one-byte and '2' for a two-byte character. With DELAY=40 a two-byte
    // character waits the full 40 and a one-byte character half of it, 20. MESSAGE_VALUE turns
    // tab, newline and other bytes outside printable ASCII into spaces, while MESSAGE_TEXT queues
    // such bytes unchanged.
    const Case cases[] = {
        {"MESSAGE_VALUE VALUE=-15", "-15", "111", {20, 20, 20}},
        {"MESSAGE_VALUE VALUE=2.5", "2.500000", "11111111", {20, 20, 20, 20, 20, 20, 20, 20}},
        {"MESSAGE_VALUE VALUE=\"a\\tb\\nあ\"", "a b " + Utf8ToCp932("あ"), "11112", {20, 20, 20, 20, 40}},
        {"MESSAGE_VALUE VALUE=\"\\xB1\"", " ", "1", {20}},  // a half-width kana is no printable ASCII
        {"> 漢字かなab", Utf8ToCp932("漢字かな") + "ab", "222211", {40, 40, 40, 40, 20, 20}},
        {"MESSAGE_TEXT TEXT=\"a\\x01b\"", "a\x01" "b", "111", {20, 20, 20}},  // kept as it is
        {"MESSAGE_TEXT TEXT=\"x\\x81\"", "x\x81", "11", {20, 20}},  // a lead byte at the end stands alone
    };
    for (const Case& c : cases) {
        // The framework has already called SetUp once and calls TearDown again after the loop, so
        // both must bear being run twice in a row.
        SetUp();
        Load(std::string("MESSAGE_SET DELAY=40\n") + c.mCommands + "\nEND_PROGRAM\n");
        EXPECT_EQ(RunToEnd(), 1) << c.mCommands;
        EXPECT_EQ(Text(), c.mText) << c.mCommands;
        EXPECT_EQ(Codes(), c.mCodes) << c.mCommands;
        EXPECT_EQ(Delays(), c.mDelays) << c.mCommands;
        EXPECT_TRUE(Reports().empty());
        TearDown();
    }
}

TEST_F(MessageCommandsTest, EntriesRecordTheStyleTheyWereQueuedWith) {
    // Each value differs from the others, so a style field stored in the wrong array would show
    // up. NEWLINE=1 then queues the 'R' entry that is compared with the character.
    Load("TEXT_SET COLOR=0x112233, COLOR2=0x445566, GRADIENT=2, ROTATION=1, SIZE=24, CELL=30, BOLD=1\n"
         "> あ\n"
         "MESSAGE_SET NEWLINE=1\n"
         "END_PROGRAM\n");
    RunToEnd();
    EXPECT_EQ(Codes(), "2R");
    EXPECT_EQ(m.mEntryColors[0], 0x112233);
    EXPECT_EQ(m.mEntryColors2[0], 0x445566);
    EXPECT_EQ(m.mEntryGradients[0], 2);
    EXPECT_EQ(m.mEntryRotations[0], 1);
    EXPECT_EQ(m.mEntrySizes[0], 24);
    EXPECT_EQ(m.mEntryLineHeights[0], 30);
    EXPECT_EQ(m.mEntryBolds[0], 1);
    // A control entry records only size and line height.
    EXPECT_EQ(m.mEntrySizes[1], 24);
    EXPECT_EQ(m.mEntryLineHeights[1], 30);
    EXPECT_EQ(m.mEntryColors[1], 0);
}

TEST_F(MessageCommandsTest, TextLimitsRefuseWithoutChangingTheMessage) {
    struct Case {
        int32_t mBefore;
        const char* mCommand;
        bool mTaken;
        int32_t mReport;
    };
    // MESSAGE_TEXT may fill the text to 8190 bytes: 8180 + 10 is taken, 8180 + 11 is refused.
    // MESSAGE_VALUE stops one byte earlier: 8180 + 9 is taken, 8180 + 10 is refused. A value also
    // has a limit of its own, 1024 bytes, with a different error number, which applies even when
    // the message is empty.
    const Case cases[] = {
        {8180, "MESSAGE_TEXT TEXT=\"0123456789\"", true, 0},     // 8190 in all
        {8180, "MESSAGE_TEXT TEXT=\"0123456789a\"", false, 102000},
        {8180, "MESSAGE_VALUE VALUE=\"012345678\"", true, 0},    // 8189
        {8180, "MESSAGE_VALUE VALUE=\"0123456789\"", false, 102000},
        {0, "MESSAGE_VALUE VALUE=LONG + \"a\"", false, 102030},  // 1025 bytes
        {0, "MESSAGE_VALUE VALUE=LONG", true, 0},
    };
    const std::string declaration = "var str LONG = \"" + std::string(1024, 'a') + "\"\n";
    for (const Case& c : cases) {
        SetUp();
        Load(declaration + c.mCommand + "\nEND_PROGRAM\n");
        // Queued directly after loading and before the script runs, so the command under test
        // finds exactly mBefore one-byte characters, each with one entry.
        ASSERT_TRUE(AppendCharacters(std::string(static_cast<size_t>(c.mBefore), 'x')));
        RunToEnd();
        std::vector<int32_t> reports = Reports();
        if (c.mTaken) {
            EXPECT_TRUE(reports.empty()) << c.mCommand;
            EXPECT_GT(m.mTextLength, c.mBefore) << c.mCommand;
        } else {
            EXPECT_EQ(reports, std::vector<int32_t>{c.mReport}) << c.mCommand;
            // Text and entries are both as before: a command that does not fit is refused whole
            // and never queues the part that would have fitted.
            EXPECT_EQ(m.mTextLength, c.mBefore) << c.mCommand;
            EXPECT_EQ(m.mEntryCount, c.mBefore) << c.mCommand;
        }
        TearDown();
    }
}

TEST_F(MessageCommandsTest, AFullQueueRefusesTheEntryPastIts8192nd) {
    Load("MESSAGE_SET NEWLINE=1\nEND_PROGRAM\n");
    // Text commands could not fill the queue this way, because they stop at 8190 bytes, before
    // 8192 one-byte entries are reached. Bare codes go up to the last entry, and the 'R' of
    // NEWLINE=1 is the one too many.
    for (int32_t i = 0; i < kMessageEntries; ++i) ASSERT_TRUE(AppendBareCode('E'));
    RunToEnd();
    EXPECT_EQ(Reports(), std::vector<int32_t>{102000});
    EXPECT_EQ(m.mEntryCount, kMessageEntries);
}

TEST_F(MessageCommandsTest, MessageEndAppendsItsCodesAndTheThreadWaits) {
    // A mark's low byte stands where other records keep their argument id; the loader leaves
    // MESSAGE_END's record alone, so any value is a mark.
    Load("> あ\nMESSAGE_END MARK1=0x7FFF01F4, MARK2=-1\nEND_PROGRAM\n");
    ObjectNode* layer = TreeLayer("msg", 200, 100);
    m.mLayer = layer;
    EXPECT_FALSE(Pass());
    EXPECT_EQ(Codes(), "2CRPE");
    ExecContext* system = System();
    EXPECT_EQ(system->mMessageWait, 1);
    EXPECT_EQ(system->mMessageMarks[0], 0x7FFF01F4);
    EXPECT_EQ(system->mMessageMarks[1], -1);
    EXPECT_EQ(m.mEntryLineHeights[2], 20);  // the 'R' is a control entry, the others bare codes
    EXPECT_EQ(m.mEntrySizes[1], 0);
    // The next frames draw "あ" and stop at the click; Enter passes it and the thread goes on.
    EXPECT_FALSE(Pass());
    EXPECT_EQ(m.mClickWait, 1);
    EXPECT_GT(Layer(layer).CountOpaque(), 0);
    mKeys[13] = 1;
    EXPECT_FALSE(Pass());
    EXPECT_EQ(m.mClickWait, 0);
    mKeys[13] = 0;
    EXPECT_TRUE(Pass());  // the rest is drawn, and the thread runs on to END_PROGRAM
    EXPECT_EQ(system->mMessageWait, 0);
    EXPECT_EQ(m.mEntryCount, 0);
    EXPECT_EQ(Layer(layer).CountOpaque(), 0);  // the 'P' entry cleared the page
}

TEST_F(MessageCommandsTest, MessageEndInCollectModeOnlyEndsTheMessage) {
    Load("MESSAGE_SET MODE=0\n> あ\nMESSAGE_END\nEND_PROGRAM\n");
    EXPECT_FALSE(Pass());
    // With MODE=0 there is no click wait, new line or page entry, just the end code after the
    // character, and the message counts as finished at once.
    EXPECT_EQ(Codes(), "2E");
    EXPECT_EQ(m.mFinished, 1);
    EXPECT_EQ(System()->mMessageWait, 1);
    EXPECT_TRUE(Pass());  // the wait ends in the next message step, which empties the message
    EXPECT_EQ(m.mEntryCount, 0);
}

TEST_F(MessageCommandsTest, MessageSetKeysLayerClickAndFlags) {
    Load("MESSAGE_SET LAYER=\"msg\", CONTINUE1=0, CONTINUE2=5, SKIP1=0, END_NEWPAGE=0\n"
         "MESSAGE_SET CLICK=1, END_CLICK=0\n"
         "MESSAGE_SET LAYER=\"other\"\n"
         "END_PROGRAM\n");
    ObjectNode* layer = TreeLayer("msg", 100, 100);
    ObjectNode* other = TreeLayer("other", 100, 100);
    // CLICK=1 queues a 'C' and ends the thread's turn in the middle of the command. The next pass
    // goes on with the following MESSAGE_SET, so END_CLICK=0 is never applied.
    EXPECT_FALSE(Pass());  // the click entry yields at once ...
    EXPECT_EQ(m.mLayer, layer);
    EXPECT_TRUE(Layer(layer).mMessageMark);
    EXPECT_EQ(g_ContinueKeys[0], kNoKeySlot);  // 0 means no key
    EXPECT_EQ(g_ContinueKeys[1], 5);
    EXPECT_EQ(g_SkipKeys[0], kNoKeySlot);
    EXPECT_EQ(m.mEndNewPage, 0);
    EXPECT_EQ(m.mEndClick, 1);  // ... without applying the rest of its command
    EXPECT_EQ(Codes(), "C");
    EXPECT_TRUE(Pass());
    EXPECT_EQ(m.mLayer, other);
    // The mark moves with the message: choosing another layer takes it from the old one and sets
    // it on the new one.
    EXPECT_FALSE(Layer(layer).mMessageMark);
    EXPECT_TRUE(Layer(other).mMessageMark);

    SetUp();
    Load("MESSAGE_SET LAYER=\"missing\"\nEND_PROGRAM\n");
    RunToEnd();
    ASSERT_EQ(ReportedErrors().size(), 1u);
    EXPECT_EQ(ReportedErrors()[0].mNumber, 101250);
    // The report names the full path that was searched, W0/missing, and not just the name given in
    // the script. Its text is Shift-JIS and is converted before the search.
    EXPECT_NE(Cp932ToUtf8(ReportedErrors()[0].mText).find("W0/missing"), std::string::npos);
    EXPECT_EQ(m.mLayer, nullptr);
}

TEST_F(MessageCommandsTest, MessageGetReadsTheFirstSelectorGiven) {
    // The start value 77 tells an untouched target from one that was written. A selector's own
    // value is not stored: MODE=1 only asks for the mode, which is 0 here.
    Load("var int a = 77\nvar int b = 77\nvar int c = 77\n"
         "MESSAGE_SET MODE=0, END_NEWLINE=5\n"
         "MESSAGE_GET TARGET=a\n"
         "MESSAGE_GET TARGET=b, END_NEWLINE=1, MODE=1\n"
         "MESSAGE_GET TARGET=c, END_NEWLINE=1\n"
         "END_PROGRAM\n");
    RunToEnd();
    // Script variables are numbered from 1000 in the order of their declaration, so a, b and c are
    // 1000 to 1002.
    EXPECT_EQ(ReadInt(1000, 0), 77);  // no selector: unchanged
    EXPECT_EQ(ReadInt(1001, 0), 0);   // the mode comes first
    EXPECT_EQ(ReadInt(1002, 0), 5);
}

TEST_F(MessageCommandsTest, SystemVariablesReadAndWriteTheTextAndTheCodes) {
    Load("sysvar 122 str MESSAGE_TEXT\nsysvar 123 str MESSAGE_CODES\nvar str t\nvar str c\n"
         "> かa\n"
         "LET t = MESSAGE_TEXT\nLET c = MESSAGE_CODES\n"
         "LET MESSAGE_CODES = \"12\"\n"
         "END_PROGRAM\n");
    RunToEnd();
    // The two sysvar declarations take no number from 1000 on, so t is 1000 and c is 1001.
    EXPECT_STREQ(ReadString(1000, 0), (Utf8ToCp932("か") + "a").c_str());
    EXPECT_STREQ(ReadString(1001, 0), "21");
    // A write replaces the bytes and leaves the counts.
    EXPECT_EQ(Codes(), "12");
    EXPECT_EQ(m.mEntryCount, 2);
    EXPECT_TRUE(Reports().empty());
}

TEST_F(MessageCommandsTest, TextSetChangesASlotAndThroughSlotZeroTheMessage) {
    const int64_t count = static_cast<int64_t>(g_FontList.size());
    // COLOR goes from 0xFFFF00 to 0xFFFFFF by the addition, to 0 by the subtraction, and stays 0
    // when 1 more is taken off. SIZE becomes 16 * 2 = 32, and GRADIENT goes from 1 to 4. The
    // commands without SLOT change slot 0 and, through it, the message.
    Load("TEXT_SET SLOT=3, SIZE=30, COLOR=0x102030\n"
         "TEXT_SET COLOR=0xFFFF00, SIZE=16, CELL=18, SMOOTH=0, OVERWRITE=1\n"
         "TEXT_SET COLOR+=0x0000FF, SIZE*=2, CELL/=0, GRADIENT+=3\n"
         "TEXT_SET COLOR-=0xFFFFFF\n"
         "TEXT_SET COLOR-=1\n"
         "TEXT_SET FONT=" + std::to_string(count) + "\n"
         "TEXT_SET FACE=\"no such face\"\n"
         "END_PROGRAM\n");
    RunToEnd();
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(g_FontSlots[3].mSize, 30);
    EXPECT_EQ(g_FontSlots[3].mColor, 0x102030);
    EXPECT_EQ(g_CurrentFontSlot, 0);  // slot 0 is current again after every TEXT_SET
    EXPECT_EQ(m.mSize, 32);
    EXPECT_EQ(m.mCellHeight, 18);  // division by zero keeps the old value
    EXPECT_EQ(m.mColor, 0);        // clamped at 0 after the subtraction
    EXPECT_EQ(m.mGradient, 4);
    EXPECT_EQ(m.mSmoothing, 0);
    EXPECT_EQ(m.mOverwrite, 1);
    EXPECT_EQ(m.mColor2, -1);  // not given: the message keeps its own (the slot holds 0xFFFFFF)
    EXPECT_EQ(g_FontSlots[0].mColor2, 0xFFFFFF);
    EXPECT_EQ(g_FontSlots[0].mFace, count - 1);  // the last font of the list; the unknown face left it

    // FONT counts from 1, so the valid numbers are 1 to count and number n selects index n - 1.
    // Each side of the range has its own error number.
    for (auto [number, report] : {std::pair<int64_t, int32_t>{0, 101010}, {count + 1, 101240}}) {
        SetUp();
        Load("TEXT_SET FONT=" + std::to_string(number) + "\nEND_PROGRAM\n");
        RunToEnd();
        EXPECT_EQ(Reports(), std::vector<int32_t>{report}) << number;
    }
}

TEST_F(MessageCommandsTest, TextGetReadsTheMessageStyleAndTheFontList) {
    // The array starts at -1, so a 0 in it was really written. That matters for v[5]: without a
    // selector TEXT_GET stores 0, whereas MESSAGE_GET leaves its target alone.
    Load("var int v[8] = -1\nvar str face\nvar int big = 5\n"
         "TEXT_SET SIZE=24, CELL=28, COLOR=0x123456, FACE=\"ＭＳ ゴシック\"\n"
         "TEXT_GET TARGET=v[0], SIZE=1, COLOR=1\n"  // the first in the engine's order: colour
         "TEXT_GET TARGET=v[1], FONT_COUNT=1\n"
         "TEXT_GET TARGET=v[2], ADVANCE_X=1, CHAR=\"あ\"\n"
         "TEXT_GET TARGET=v[3], ADVANCE_X=1, CHAR=\"A\"\n"
         "TEXT_GET TARGET=v[4], ADVANCE_Y=1, CHAR=\"A\"\n"
         "TEXT_GET TARGET=v[5]\n"
         "TEXT_GET TARGET=v[6], NON_JAPANESE=1\n"
         "TEXT_GET TARGET=face, FACE=1\n"
         "TEXT_GET TARGET=big, FACE=1, FONT=100000\n"
         "END_PROGRAM\n");
    RunToEnd();
    EXPECT_EQ(ReadInt(1000, 0), 0x123456);
    EXPECT_EQ(ReadInt(1000, 1), static_cast<int64_t>(g_FontList.size()));
    EXPECT_EQ(ReadInt(1000, 2), 24);  // fixed pitch: a two-byte character is as wide as the size
    // A one-byte character is half as wide as the size, 24 / 2 = 12; the vertical advance below is
    // the cell height, 28, and not the size.
    EXPECT_EQ(ReadInt(1000, 3), 12);
    EXPECT_EQ(ReadInt(1000, 4), 28);
    EXPECT_EQ(ReadInt(1000, 5), 0);
    EXPECT_EQ(ReadInt(1000, 6), 0);  // the Windows face stands for a Japanese font
    EXPECT_STREQ(ReadString(1001, 0), Utf8ToCp932("ＭＳ ゴシック").c_str());
    // The single report comes from FONT=100000, which is past the end of the list.
    EXPECT_EQ(Reports(), std::vector<int32_t>{101240});
}

TEST_F(MessageCommandsTest, MessageBoxButtonsAnswersAndTheInputDialog) {
    struct Case {
        const char* mArguments;
        const char* mAnswer;
        const char* mButtons;  // as printed
        int64_t mResult;
    };
    // The result is the button's place from the left, starting at 1, and the brackets mark the
    // default button. An empty answer takes the default. If several button sets are given, the one
    // with three buttons wins.
    const Case cases[] = {
        {"ICON=1", "", "buttons: [OK]", 1},
        {"OK_CANCEL=1", "キャンセル", "buttons: [OK] キャンセル", 2},
        {"YES_NO=1, DEFAULT=2", "", "buttons: はい(Y) [いいえ(N)]", 2},
        {"YES_NO=1", "はい", "buttons: [はい(Y)] いいえ(N)", 1},
        {"OK_CANCEL=1, YES_NO=1, YES_NO_CANCEL=1", "キャンセル", "buttons: [はい(Y)] いいえ(N) キャンセル", 3},
        {"OK_CANCEL=0", "キャンセル", "buttons: [OK] キャンセル", 2},  // given is enough
        {"YES_NO_CANCEL=1, DEFAULT=3, ICON=2", "", "buttons: はい(Y) いいえ(N) [キャンセル]", 3},
    };
    for (const Case& c : cases) {
        SetUp();
        // The same box runs twice, first with an integer target and then with a real one, so two
        // answers are queued below. The caption and text belong to the first box alone.
        Load(std::string("var int r = -1\nvar real x = -1\n") + "MESSAGE_BOX CAPTION=\"確認\", TEXT=\"続けますか？\", TARGET=r, " +
             c.mArguments + "\nMESSAGE_BOX TARGET=x, " + c.mArguments + "\nEND_PROGRAM\n");
        ui::QueueAnswer(c.mAnswer);
        ui::QueueAnswer(c.mAnswer);
        testing::internal::CaptureStderr();
        RunToEnd();
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find("[message box] caption: 確認\n続けますか？\n"), std::string::npos) << c.mArguments;
        EXPECT_NE(printed.find(c.mButtons), std::string::npos) << printed;
        EXPECT_EQ(ReadInt(1000, 0), c.mResult) << c.mArguments;
        EXPECT_EQ(ReadReal(1001, 0), static_cast<double>(c.mResult)) << c.mArguments;
        TearDown();
    }
}

TEST_F(MessageCommandsTest, MessageBoxInputDialogAndWrongTargets) {
    Load("var int r = -1\nvar str name = \"\"\nvar str wrong\n"
         "MESSAGE_BOX CAPTION=\"名前\", TEXT=\"お名前は？\", INPUT=1, INITIAL=\"太郎\", MAX_LENGTH=6, "
         "TARGET=r, INPUT_TARGET=name\n"
         "MESSAGE_BOX SKIP=1, TARGET=r\n"
         "MESSAGE_BOX TARGET=wrong\n"
         "END_PROGRAM\n");
    // The input dialog takes two answers, first the text for the field and then the button.
    ui::QueueAnswer("花子さんです");
    ui::QueueAnswer("OK");
    testing::internal::CaptureStderr();
    RunToEnd();
    std::string printed = testing::internal::GetCapturedStderr();
    // Read after the SKIP=1 command has run too, so r must still be 1 by then.
    EXPECT_EQ(ReadInt(1000, 0), 1);
    // MAX_LENGTH counts Shift-JIS bytes: the answer has six characters of 2 bytes, 12 in all, and
    // the first three fit in 6.
    EXPECT_STREQ(ReadString(1001, 0), Utf8ToCp932("花子さ").c_str());  // 6 bytes at most
    EXPECT_NE(printed.find("[input dialog] caption: 名前\nお名前は？\nfield: 太郎\nbuttons: [OK]\nanswer: OK\n"),
              std::string::npos);
    EXPECT_EQ(Reports(), std::vector<int32_t>{101140});  // a string variable for the answer
}

}  // namespace

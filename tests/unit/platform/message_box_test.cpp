/*
 * Exercises ui::MessageBox and ui::ErrorDialog in their printing form, where the box is written to
 * standard error and the result comes from a queue of answers. Tests fill the queue with
 * QueueAnswer or LoadAnswers, show a box while standard error is captured, then compare result and
 * text. A message box takes the next answer and falls back to its default button when the answer
 * names no button or the queue is empty. Queue and headless switch are global state, so
 * ResetUiState runs before and after the tests.
 */
#include "platform/ui/message_box.h"

#include <gtest/gtest.h>

#include <fstream>

#include "common/cp932.h"
#include "platform/ui/state.h"
#include "temp_folder.h"

namespace {

using platform_test::ScopedEnv;
using platform_test::TempFolder;

struct HeadlessBoxTest : ::testing::Test {
    void SetUp() override {
        ui::ResetUiState();
        ui::SetHeadless(true);
    }
    void TearDown() override { ui::ResetUiState(); }

    // Shows a box and returns its result; `printed` receives what went to standard error.
    int Box(uint32_t style, std::string& printed, std::string_view caption = "Caption", std::string_view text = "Text") {
        // GoogleTest allows one capture of standard error at a time, so it is started and ended
        // within this call.
        testing::internal::CaptureStderr();
        int result = ui::MessageBox(caption, text, style);
        printed = testing::internal::GetCapturedStderr();
        return result;
    }
};

TEST_F(HeadlessBoxTest, PrintsCaptionTextButtonsAndAnswerAsUtf8) {
    std::string printed;
    // Caption and text go in as CP932 bytes and must come out as UTF-8, the encoding of the
    // literals below. The brackets in the output mark the default button.
    int result = Box(ui::kMbOkCancel | ui::kMbIconWarning, printed, Utf8ToCp932("確認"), Utf8ToCp932("一行目\n二行目"));
    EXPECT_EQ(result, ui::kIdOk);
    EXPECT_EQ(printed,
              "[message box] caption: 確認\n"
              "一行目\n二行目\n"
              "buttons: [OK] キャンセル\n"
              "answer: OK\n");
}

TEST_F(HeadlessBoxTest, ButtonSetsAndDefaultsOfEachStyle) {
    struct Case {
        uint32_t mStyle;
        const char* mButtons;
        int mUnanswered;
    };
    const Case cases[] = {
        {ui::kMbOk, "buttons: [OK]", ui::kIdOk},
        {ui::kMbOkCancel | ui::kMbDefButton2, "buttons: OK [キャンセル]", ui::kIdCancel},
        {ui::kMbAbortRetryIgnore | ui::kMbDefButton3, "buttons: 中止(A) 再試行(R) [無視(I)]", ui::kIdIgnore},
        {ui::kMbYesNoCancel, "buttons: [はい(Y)] いいえ(N) キャンセル", ui::kIdYes},
        {ui::kMbYesNo | ui::kMbDefButton2 | ui::kMbIconInformation, "buttons: はい(Y) [いいえ(N)]", ui::kIdNo},
        {ui::kMbRetryCancel | ui::kMbSystemModal, "buttons: [再試行(R)] キャンセル", ui::kIdRetry},
        {ui::kMbYesNo | ui::kMbDefButton3, "buttons: [はい(Y)] いいえ(N)", ui::kIdYes},  // no third button
    };
    for (const Case& c : cases) {
        std::string printed;
        EXPECT_EQ(Box(c.mStyle, printed), c.mUnanswered) << c.mButtons;
        // The added newline makes the match cover the whole button list; without it "buttons:
        // [OK]" would also be found in a box that has a second button.
        EXPECT_NE(printed.find(std::string(c.mButtons) + "\n"), std::string::npos) << printed;
    }
}

TEST_F(HeadlessBoxTest, AnswersNameAButtonInManyWays) {
    struct Case {
        const char* mAnswer;
        int mResult;
    };
    // A button can be named by its label with or without the & or the whole mnemonic part, by its
    // number, and in either letter case.
    const Case cases[] = {
        {"いいえ(&N)", ui::kIdNo},  {"いいえ(N)", ui::kIdNo}, {"いいえ", ui::kIdNo}, {"7", ui::kIdNo},
        {"キャンセル", ui::kIdCancel}, {" cancel ", ui::kIdYes},  // no such label: the default
        {"2", ui::kIdCancel},       {"1", ui::kIdYes},        // 1 is no button of this box
        {"", ui::kIdYes},           {"はい(&y)", ui::kIdYes},
    };
    for (const Case& c : cases) {
        ui::QueueAnswer(c.mAnswer);
        std::string printed;
        EXPECT_EQ(Box(ui::kMbYesNoCancel, printed), c.mResult) << c.mAnswer;
    }
    ui::QueueAnswer("ok");
    ui::QueueAnswer("再試行(r)");
    std::string printed;
    EXPECT_EQ(Box(ui::kMbOk, printed), ui::kIdOk);
    // Both answers were queued up front, and the boxes take them in order. Box overwrites
    // `printed`, so the search below sees this second box alone.
    EXPECT_EQ(Box(ui::kMbRetryCancel | ui::kMbDefButton2, printed), ui::kIdRetry);
    EXPECT_NE(printed.find("answer: 再試行(R)\n"), std::string::npos);
}

TEST_F(HeadlessBoxTest, AnswersFileIsReadInOrder) {
    TempFolder folder;
    // These are four answers: the carriage returns are dropped, or the second line would not match
    // its label, and the empty line uses up a box like the others.
    std::ofstream(folder / "answers.txt") << "Cancel\r\nキャンセル\r\n\nYes\n";
    ASSERT_EQ(ui::LoadAnswers(folder / "answers.txt"), 0);
    // A failed load returns its errno value and leaves the queued answers in place, as the boxes
    // below still get them.
    EXPECT_EQ(ui::LoadAnswers(folder / "missing.txt"), ENOENT);
    std::string printed;
    EXPECT_EQ(Box(ui::kMbOkCancel, printed), ui::kIdOk);          // "Cancel" is no label here
    EXPECT_EQ(Box(ui::kMbOkCancel, printed), ui::kIdCancel);
    EXPECT_EQ(Box(ui::kMbOkCancel | ui::kMbDefButton2, printed), ui::kIdCancel);  // empty line
    EXPECT_EQ(Box(ui::kMbYesNo | ui::kMbDefButton2, printed), ui::kIdNo);         // "Yes" is not "はい"
    EXPECT_EQ(Box(ui::kMbYesNo, printed), ui::kIdYes);                           // queue is empty
}

struct ErrorDialogTest : HeadlessBoxTest {
    int Dialog(const ui::ErrorDialogOptions& options, std::string& printed) {
        testing::internal::CaptureStderr();
        int result = ui::ErrorDialog("KAVORI Debug Info.", Utf8ToCp932("エラー"), options);
        printed = testing::internal::GetCapturedStderr();
        return result;
    }
};

TEST_F(ErrorDialogTest, ExitOnlyWithoutDebugMode) {
    std::string printed;
    ui::QueueAnswer("編集(&E)");  // no such button: ends the dialog as "終了(&X)"
    EXPECT_EQ(Dialog({}, printed), ui::kErrorDialogExit);
    EXPECT_EQ(printed,
              "[error dialog] caption: KAVORI Debug Info.\n"
              "エラー\n"
              "buttons: [終了(X)]\n"
              "answer: 終了(X)\n");
}

TEST_F(ErrorDialogTest, EditKeepsTheDialogOpenUntilExit) {
    int edits = 0;
    ui::ErrorDialogOptions options;
    options.mShowEdit = true;
    options.mEditEnabled = true;
    options.mOnEdit = [&] { ++edits; };
    ui::QueueAnswer("編集(&E)");
    // The number 1033 names the edit button just as its label does, so mOnEdit runs a second time.
    ui::QueueAnswer("1033");
    ui::QueueAnswer("終了");
    ui::QueueAnswer("left for a later dialog");
    std::string printed;
    EXPECT_EQ(Dialog(options, printed), ui::kErrorDialogExit);
    EXPECT_EQ(edits, 2);
    EXPECT_NE(printed.find("buttons: [編集(E)] 終了(X)\n"), std::string::npos);
    // Three answers were used, so the index of the next one is 3 and the fourth stays queued.
    EXPECT_EQ(ui::g_NextAnswer, 3u);
}

// Taking the default with an empty queue would press Edit, which keeps the dialog open, again and
// again. The dialog therefore ends as if Exit had been answered, and mOnEdit is not run.
TEST_F(ErrorDialogTest, WithoutAnswersItEndsEvenWhenEditIsTheDefault) {
    int edits = 0;
    ui::ErrorDialogOptions options;
    options.mShowEdit = true;
    options.mEditEnabled = true;
    options.mOnEdit = [&] { ++edits; };
    std::string printed;
    EXPECT_EQ(Dialog(options, printed), ui::kErrorDialogExit);
    EXPECT_EQ(edits, 0);
    EXPECT_NE(printed.find("answer: 終了(X)\n"), std::string::npos);
}

TEST_F(ErrorDialogTest, DisabledEditIsLeftOut) {
    int edits = 0;
    ui::ErrorDialogOptions options;
    // mEditEnabled keeps its default here, so the button is not listed and the answer naming it
    // ends the dialog.
    options.mShowEdit = true;
    options.mOnEdit = [&] { ++edits; };
    ui::QueueAnswer("編集");
    std::string printed;
    EXPECT_EQ(Dialog(options, printed), ui::kErrorDialogExit);
    EXPECT_EQ(edits, 0);
    EXPECT_NE(printed.find("buttons: [終了(X)]\n"), std::string::npos);
}

// This test is outside the fixture and does not switch headless on: the box prints because both
// display variables are unset.
TEST(DesktopBox, FallsBackToPrintingWithoutADisplay) {
    ui::ResetUiState();
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    ui::QueueAnswer("Cancel");
    // One box uses one answer: "Cancel" is no label, so the result is OK, and this second answer
    // stays unused until the reset at the end.
    ui::QueueAnswer("キャンセル");
    testing::internal::CaptureStderr();
    int result = ui::MessageBox("", "FS", ui::kMbOkCancel);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, ui::kIdOk);
    EXPECT_NE(printed.find("[message box] caption: \nFS\nbuttons: [OK] キャンセル\nanswer: OK\n"), std::string::npos)
        << printed;
    ui::ResetUiState();
}

}  // namespace

// The dialog kit and the two dialogs with an edit field: focus, the default button, typing
// within a limit, the pointer, headless printing and answers, and the picture.

#include <gtest/gtest.h>

#include "common/cp932.h"
#include "platform/ui/dialog_kit.h"
#include "platform/ui/dialog_paint.h"
#include "platform/ui/input_dialogs.h"
#include "platform/ui/message_box.h"
#include "platform/ui/state.h"
#include "text/text_startup.h"
#include "text_fixture.h"

namespace {

// Answers queued for headless dialogs live in global UI state, so it is reset on both sides of a
// test; a leftover answer would otherwise be typed into the next test's dialog.
class DialogTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        ui::ResetUiState();
        ui::SetHeadless(true);
    }
    void TearDown() override {
        ui::ResetUiState();
        TextTest::TearDown();
    }
    // Templates and the blocking dialog calls take and return Shift-JIS, while DialogState, typed
    // text, queued answers and printed output are UTF-8. Expected values are therefore wrapped in
    // Sjis in some checks and bare in others.
    static std::string Sjis(const char* utf8) { return Utf8ToCp932(utf8); }
};

TEST_F(DialogTest, InputDialogFocusesTheFieldAndOnlyOkEndsIt) {
    ui::DialogState s = ui::OpenDialog(ui::InputDialogTemplate(Sjis("名前"), Sjis("名前を入れてください"), Sjis("太郎"), 0));
    ASSERT_EQ(s.mTemplate.mControls[s.mFocus].mKind, ui::ControlKind::Edit);
    // The caret starts behind the text and counts characters, not bytes: 太郎 is 2. mEdits has the
    // same index as mControls.
    EXPECT_EQ(s.mEdits[s.mFocus].mCaret, 2u);
    // PressKey returns a button id only when the key ends the dialog. This one has no cancel
    // button, so Escape does nothing.
    EXPECT_EQ(ui::PressKey(s, ui::DialogKey::Escape), std::nullopt);
    ui::TypeText(s, "さん");
    EXPECT_EQ(ui::AnswerOf(s, 1).mText, "太郎さん");
    ui::PressKey(s, ui::DialogKey::Home);
    ui::PressKey(s, ui::DialogKey::Delete);
    ui::PressKey(s, ui::DialogKey::End);
    ui::PressKey(s, ui::DialogKey::Backspace);
    // Home and Delete removed 太, End and Backspace removed ん.
    EXPECT_EQ(ui::AnswerOf(s, 1).mText, "郎さ");
    ui::PressKey(s, ui::DialogKey::Tab);  // to OK, and round again to the field
    EXPECT_EQ(s.mTemplate.mControls[s.mFocus].mId, 1);
    ui::PressKey(s, ui::DialogKey::Tab);
    EXPECT_EQ(s.mTemplate.mControls[s.mFocus].mKind, ui::ControlKind::Edit);
    EXPECT_EQ(ui::PressKey(s, ui::DialogKey::Enter), 1);  // the default button
}

TEST_F(DialogTest, FieldLimitCountsShiftJisBytesAndRefusesWhatItCannotHold) {
    // A refused character is dropped without closing the field, so "a" still fits after う has
    // failed. The result is 7 bytes long in UTF-8, which shows that the limit of 5 is not measured
    // there.
    ui::DialogState s = ui::OpenDialog(ui::InputDialogTemplate("", "", "", 5));
    ui::TypeText(s, "あい");  // 4 bytes
    ui::TypeText(s, "う");    // would be 6
    ui::TypeText(s, "a");     // 5
    ui::TypeText(s, "b");
    EXPECT_EQ(ui::AnswerOf(s, 1).mText, "あいa");
    // A limit of 0 means no limit.
    ui::DialogState t = ui::OpenDialog(ui::InputDialogTemplate("", "", "", 0));
    ui::TypeText(t, "x\ty\n😀z");  // no control characters in a one-line field, nothing without Shift-JIS
    EXPECT_EQ(ui::AnswerOf(t, 1).mText, "xyz");
    // Text being composed is kept apart in mComposition and joins the answer only through
    // TypeText, so the answer below has 日本 but not にほん.
    ui::ComposeText(t, "にほん");
    EXPECT_EQ(t.mComposition, "にほん");
    ui::TypeText(t, "日本");  // committing ends the composition
    EXPECT_TRUE(t.mComposition.empty());
    EXPECT_EQ(ui::AnswerOf(t, 1).mText, "xyz日本");
}

TEST_F(DialogTest, CommentDialogCancelsWithEscapeAndTakesLineBreaks) {
    ui::DialogState s = ui::OpenDialog(ui::CommentDialogTemplate(Sjis("一行目")));
    EXPECT_EQ(s.mTemplate.mCaption, "コメント編集");
    // Plain Enter presses the default button even from this field, so a line break needs
    // Ctrl+Enter.
    ui::PressKey(s, ui::DialogKey::CtrlEnter);
    ui::TypeText(s, "二行目");
    EXPECT_EQ(ui::AnswerOf(s, 1).mText, "一行目\n二行目");
    // Returning an id leaves the state as it was, so the same dialog can be driven on through
    // several endings.
    EXPECT_EQ(ui::PressKey(s, ui::DialogKey::Escape), 2);
    EXPECT_EQ(ui::PressKey(s, ui::DialogKey::Enter), 1);
    ui::PressKey(s, ui::DialogKey::BackTab);  // from the field back to "ｷｬﾝｾﾙ"
    EXPECT_EQ(s.mTemplate.mControls[s.mFocus].mText, "ｷｬﾝｾﾙ");
    EXPECT_EQ(ui::PressKey(s, ui::DialogKey::Space), 2);
    EXPECT_EQ(ui::PressKey(s, ui::DialogKey::Enter), 2);  // Enter presses the focused button
    std::string long_(300, 'a');
    ui::DialogState t = ui::OpenDialog(ui::CommentDialogTemplate(""));
    // The limit is applied character by character, so a long string fills the field to 256 instead
    // of being refused whole.
    ui::TypeText(t, long_);
    EXPECT_EQ(ui::AnswerOf(t, 1).mText.size(), 256u);
}

TEST_F(DialogTest, PointerPressesTheButtonItWasReleasedOver) {
    ui::DialogTemplate d = ui::CommentDialogTemplate("");
    ui::DialogState s = ui::OpenDialog(d);
    ui::PixelRect cancel = ui::ControlPixels(d, d.mControls[2]);
    ui::PixelRect ok = ui::ControlPixels(d, d.mControls[1]);
    // A press counts only when the pointer goes down and up on the same button, but going down is
    // enough to move the focus. Released over OK, a press begun on the cancel button triggers
    // neither.
    ui::PointerDown(s, cancel.mX + 2, cancel.mY + 2);
    EXPECT_EQ(s.mFocus, 2u);
    EXPECT_EQ(ui::PointerUp(s, ok.mX + 2, ok.mY + 2), std::nullopt);  // dragged away
    ui::PointerDown(s, cancel.mX + 2, cancel.mY + 2);
    EXPECT_EQ(ui::PointerUp(s, cancel.mX + 3, cancel.mY + 3), 2);
    // 290 x 108 dialog units in a 9-point font (12 pixels: base units 6 and 12).
    EXPECT_EQ(ui::DialogPixelSize(d).mWidth, 435);
    EXPECT_EQ(ui::DialogPixelSize(d).mHeight, 162);
}

TEST_F(DialogTest, HeadlessDialogsPrintWhatTheyShowAndTypeTheirAnswers) {
    // An answer that names no button is typed in place of the field's text, and OK is pressed. The
    // limit of 8 bytes holds 花子さん exactly, so です is lost.
    ui::QueueAnswer("花子さんです");
    testing::internal::CaptureStderr();
    std::optional<std::string> name = ui::InputDialog(Sjis("入力"), Sjis("お名前は？"), Sjis("太郎"), 8);
    std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(*name, Sjis("花子さん"));  // typing stops at the limit
    EXPECT_EQ(printed,
              "[input dialog] caption: 入力\nお名前は？\nfield: 太郎\nbuttons: [OK]\nanswer: OK\ntext: 花子さん\n");

    testing::internal::CaptureStderr();
    EXPECT_EQ(ui::InputDialog("", "", Sjis("そのまま"), 0), Sjis("そのまま"));  // no answer: the field as it was
    testing::internal::GetCapturedStderr();

    // Each dialog takes one answer, in the order queued. A button's label presses that button, so
    // "OK" keeps the old text and is not typed.
    ui::QueueAnswer("ｷｬﾝｾﾙ");
    ui::QueueAnswer("よいゲームでした");
    ui::QueueAnswer("OK");
    testing::internal::CaptureStderr();
    std::optional<ui::CommentAnswer> cancelled = ui::CommentDialog(Sjis("前の"));
    std::optional<ui::CommentAnswer> typed = ui::CommentDialog(Sjis("前の"));
    std::optional<ui::CommentAnswer> kept = ui::CommentDialog(Sjis("前の"));
    printed = testing::internal::GetCapturedStderr();
    // A cancelled comment dialog still returns a value; mOk tells the two endings apart.
    ASSERT_TRUE(cancelled && typed && kept);
    EXPECT_FALSE(cancelled->mOk);
    EXPECT_TRUE(typed->mOk);
    EXPECT_EQ(typed->mText, Sjis("よいゲームでした"));
    EXPECT_EQ(kept->mText, Sjis("前の"));
    EXPECT_NE(printed.find("[comment dialog] caption: コメント編集\nfield: 前の\nbuttons: [OK] ｷｬﾝｾﾙ\nanswer: ｷｬﾝｾﾙ\n"),
              std::string::npos);

    // Without a limit the answer is cut at the 4096-byte buffer, never inside a character.
    std::string longText = "a";
    // The text is 1 + 2 * 2100 = 4201 bytes. The single leading byte puts character ends at odd
    // offsets, so byte 4096 falls inside a character and 4095 is the last end that fits.
    for (int i = 0; i < 2100; ++i) longText += "あ";
    ui::QueueAnswer(longText);
    testing::internal::CaptureStderr();
    std::optional<std::string> cut = ui::InputDialog("", "", "", 0);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->size(), 4095u);  // "a" and 2047 characters of two bytes
}

TEST_F(DialogTest, MessageBoxesStillPrintTheirBlock) {
    // The answer matches the button いいえ(N) without its access key. Brackets in the printed block
    // mark the default button.
    ui::QueueAnswer("いいえ");
    testing::internal::CaptureStderr();
    int pressed = ui::MessageBox(Sjis("確認"), Sjis("保存しますか？"), ui::kMbYesNo | ui::kMbIconQuestion);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(pressed, ui::kIdNo);
    EXPECT_EQ(printed, "[message box] caption: 確認\n保存しますか？\nbuttons: [はい(Y)] いいえ(N)\nanswer: いいえ(N)\n");
}

TEST_F(DialogTest, PictureShowsTextFieldButtonsFocusAndComposition) {
    SetUpFonts();
    ui::DialogState s = ui::OpenDialog(ui::InputDialogTemplate("", Sjis("お名前"), Sjis("太郎"), 0));
    ui::ComposeText(s, "はな");
    ui::DialogPicture picture = ui::PaintDialog(s);
    // Both divisions truncate: 930 / 4 gives 232 and 1092 / 8 gives 136.
    ASSERT_EQ(picture.mWidth, 155 * 6 / 4);  // a 10-point font: 13 pixels, base units 6 and 13
    ASSERT_EQ(picture.mHeight, 84 * 13 / 8);
    // Pixels are 4 bytes in the order blue, green, red; the fourth byte is left out, so results
    // compare directly with 0xRRGGBB values.
    auto pixel = [&](int32_t x, int32_t y) {
        const uint8_t* p = &picture.mPixels[(static_cast<size_t>(y) * picture.mWidth + x) * 4];
        return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    };
    // Counts dark pixels one pixel in from each edge. The focused frame 0x0078D7 is below the
    // threshold too, so without the inset it would count as text.
    auto darkIn = [&](const ui::PixelRect& r) {
        int32_t n = 0;
        for (int32_t y = r.mY + 1; y < r.mY + r.mHeight - 1; ++y)
            for (int32_t x = r.mX + 1; x < r.mX + r.mWidth - 1; ++x) n += pixel(x, y) < 0x808080;
        return n;
    };
    const auto& controls = s.mTemplate.mControls;
    ui::PixelRect text = ui::ControlPixels(s.mTemplate, controls[0]);
    ui::PixelRect field = ui::ControlPixels(s.mTemplate, controls[1]);
    ui::PixelRect ok = ui::ControlPixels(s.mTemplate, controls[2]);
    EXPECT_EQ(pixel(0, 0), 0xF0F0F0u);
    EXPECT_GT(darkIn(text), 10);
    EXPECT_GT(darkIn(field), 20);
    EXPECT_GT(darkIn(ok), 5);
    EXPECT_EQ(pixel(field.mX, field.mY + field.mHeight / 2), 0x0078D7u);  // the focused field's frame
    // The composed text is underlined after the committed text.
    std::optional<ui::PixelRect> caret = ui::CaretPixels(s);
    ASSERT_TRUE(caret.has_value());
    // The caret follows the composition: four full-width characters of about 13 pixels reach 52,
    // while 太郎 alone would end near 26.
    EXPECT_GT(caret->mX, field.mX + 40);
    // Just left of the caret and one row below it lies the underline of the composed text, drawn
    // in black.
    EXPECT_EQ(pixel(caret->mX - 2, caret->mY + caret->mHeight), 0u);
}

}  // namespace

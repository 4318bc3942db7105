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

namespace {

ui::DialogControl ChoiceControl(const char* label, std::vector<std::string> choices, size_t chosen) {
    ui::DialogControl c;
    c.mKind = ui::ControlKind::Choice;
    c.mId = 10;
    c.mX = 7, c.mY = 7, c.mWidth = 120, c.mHeight = 13;
    c.mText = label;
    c.mName = "fit";
    c.mChoices = std::move(choices);
    c.mChoiceNames = {"inside", "fill", "stretch"};
    c.mChosen = chosen;
    return c;
}

// A choice field, a list of five rows of which three show, and OK.
ui::DialogTemplate ChoiceAndListTemplate() {
    ui::DialogTemplate d;
    d.mKind = "settings window";
    d.mCaption = "設定";
    d.mFace = "ＭＳ Ｐゴシック";
    d.mWidth = 150, d.mHeight = 120;
    d.mControls.push_back(ChoiceControl("表示", {"収める", "埋める", "伸ばす"}, 1));
    ui::DialogControl list;
    list.mKind = ui::ControlKind::List;
    list.mId = 11;
    list.mX = 7, list.mY = 30, list.mWidth = 120, list.mHeight = 3 * 16 * 8 / 12 + 2;
    list.mChoices = {"a", "b", "c", "d", "e"};
    d.mControls.push_back(list);
    ui::DialogControl ok;
    ok.mKind = ui::ControlKind::Button;
    ok.mId = 1;
    ok.mX = 7, ok.mY = 90, ok.mWidth = 50, ok.mHeight = 14;
    ok.mText = "OK";
    ok.mDefault = true;
    d.mControls.push_back(ok);
    return d;
}

}  // namespace

TEST_F(DialogTest, ChoiceFieldsStepByKeysAndThePointer) {
    ui::DialogTemplate d = ChoiceAndListTemplate();
    ui::DialogState s = ui::OpenDialog(d);
    ASSERT_EQ(s.mFocus, 0u);
    // The arrows stop at the ends; Space goes round.
    ui::PressKey(s, ui::DialogKey::Right);
    ui::PressKey(s, ui::DialogKey::Right);
    EXPECT_EQ(s.mChosen[0], 2u);
    ui::PressKey(s, ui::DialogKey::Space);
    EXPECT_EQ(s.mChosen[0], 0u);
    ui::PressKey(s, ui::DialogKey::Up);
    EXPECT_EQ(s.mChosen[0], 0u);
    ui::PressKey(s, ui::DialogKey::End);
    EXPECT_EQ(s.mChosen[0], 2u);
    // A click on the left arrow steps back, elsewhere on; a press dragged off does nothing.
    ui::PixelRect field = ui::ControlPixels(d, d.mControls[0]);
    ui::PointerDown(s, field.mX + 2, field.mY + 3);
    EXPECT_EQ(ui::PointerUp(s, field.mX + 2, field.mY + 3), std::nullopt);
    EXPECT_EQ(s.mChosen[0], 1u);
    ui::PointerDown(s, field.mX + field.mWidth / 2, field.mY + 3);
    ui::PointerUp(s, field.mX + field.mWidth / 2, field.mY + 3);
    ui::PointerDown(s, field.mX + field.mWidth / 2, field.mY + 3);
    ui::PointerUp(s, field.mX + field.mWidth / 2, field.mY + 3);
    EXPECT_EQ(s.mChosen[0], 0u);  // round past the last value
    ui::PointerDown(s, field.mX + 2, field.mY + 3);
    ui::PointerUp(s, 0, 0);
    EXPECT_EQ(s.mChosen[0], 0u);
    // Enter on a choice field presses the default button; the answer carries the choices.
    std::optional<int> ended = ui::PressKey(s, ui::DialogKey::Enter);
    ASSERT_EQ(ended, 1);
    EXPECT_EQ(ui::AnswerOf(s, 1).mChosen[0], 0u);
}

TEST_F(DialogTest, ListsChooseByKeysClicksAndScroll) {
    ui::DialogTemplate d = ChoiceAndListTemplate();
    d.mControls[1].mChosen = 4;
    ui::DialogState s = ui::OpenDialog(d);
    ASSERT_EQ(ui::ListRowsShown(d, d.mControls[1]), 3u);
    EXPECT_EQ(s.mFirstShown[1], 2u);  // the chosen row shows from the start
    ui::PressKey(s, ui::DialogKey::Tab);
    ASSERT_EQ(s.mFocus, 1u);
    ui::PressKey(s, ui::DialogKey::Home);
    EXPECT_EQ(s.mChosen[1], 0u);
    EXPECT_EQ(s.mFirstShown[1], 0u);
    ui::PressKey(s, ui::DialogKey::Down);
    EXPECT_EQ(s.mChosen[1], 1u);
    ui::PixelRect list = ui::ControlPixels(d, d.mControls[1]);
    int32_t row = ui::ListRowPixels(d);
    ui::Wheel(s, list.mX + 5, list.mY + 5, 5);
    EXPECT_EQ(s.mFirstShown[1], 2u);  // no further than the last rows
    ui::PointerDown(s, list.mX + 5, list.mY + 1 + row + row / 2);
    EXPECT_EQ(s.mChosen[1], 3u);
    EXPECT_EQ(ui::PointerDoubleClick(s, list.mX + 5, list.mY + 1 + row / 2), 1);  // the default button
    EXPECT_EQ(ui::PointerDoubleClick(s, list.mX + 5, list.mY + list.mHeight + 40), std::nullopt);
}

TEST_F(DialogTest, HeadlessChoicesAreSetByName) {
    ui::QueueAnswer("fit=stretch");
    ui::QueueAnswer("表示=収める");  // the label and a shown value do too; the last one counts
    ui::QueueAnswer("nothing=1");   // not a field: the default button
    testing::internal::CaptureStderr();
    std::optional<ui::DialogAnswer> answer = ui::RunDialog(ChoiceAndListTemplate());
    std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->mId, 1);
    EXPECT_EQ(answer->mChosen[0], 0u);
    EXPECT_EQ(printed,
              "[settings window] caption: 設定\n表示 (fit): 埋める [inside | fill | stretch]\n  > a\n    b\n    c\n    d\n"
              "    e\nbuttons: [OK]\nanswer: OK\n表示: 収める\nchosen: a\n");
}

TEST_F(DialogTest, PictureShowsTheChosenValueAndTheListRow) {
    SetUpFonts();
    ui::DialogTemplate d = ChoiceAndListTemplate();
    d.mControls[1].mChosen = 1;
    ui::DialogState s = ui::OpenDialog(d);
    ui::PressKey(s, ui::DialogKey::Tab);  // the list has the focus
    ui::DialogPicture picture = ui::PaintDialog(s);
    auto pixel = [&](int32_t x, int32_t y) {
        const uint8_t* p = &picture.mPixels[(static_cast<size_t>(y) * picture.mWidth + x) * 4];
        return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    };
    ui::PixelRect field = ui::ControlPixels(d, d.mControls[0]), list = ui::ControlPixels(d, d.mControls[1]);
    int32_t row = ui::ListRowPixels(d);
    // Both arrows are drawn in ink at the field's ends, the value between them.
    int32_t arrow = ui::ChoiceArrowPixels(d, field);
    int32_t middle = field.mY + field.mHeight / 2;
    EXPECT_EQ(pixel(field.mX + arrow / 2, middle), 0u);
    EXPECT_EQ(pixel(field.mX + field.mWidth - arrow / 2, middle), 0u);
    int32_t ink = 0;
    for (int32_t x = field.mX + arrow; x < field.mX + field.mWidth - arrow; ++x)
        for (int32_t y = field.mY + 2; y < field.mY + field.mHeight - 2; ++y) ink += pixel(x, y) < 0x808080;
    EXPECT_GT(ink, 20);
    // The chosen row of the focused list is highlighted, the others are not.
    EXPECT_EQ(pixel(list.mX + list.mWidth - 4, list.mY + 1 + row + 1), 0x0078D7u);
    EXPECT_EQ(pixel(list.mX + list.mWidth - 4, list.mY + 1 + 1), 0xFFFFFFu);
}

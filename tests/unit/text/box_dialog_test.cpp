// Message boxes and the error dialog as the desktop shows them: dialogs of the dialog kit laid
// out from the box (icon, text, buttons), answered by mnemonics, Enter, Escape, the arrow keys
// and the title bar's close, and painted in the engine's glyphs.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/box_dialog.h"
#include "platform/ui/dialog_kit.h"
#include "platform/ui/dialog_paint.h"
#include "platform/ui/message_box.h"
#include "platform/ui/state.h"
#include "text/text_startup.h"
#include "text_fixture.h"

namespace {

// The UI state is reset before and after each test, so one test does not hand its state to the
// next. The base fixture is set up first and torn down last.
class BoxDialogTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        ui::ResetUiState();
        SetUpFonts();
    }
    void TearDown() override {
        ui::ResetUiState();
        TextTest::TearDown();
    }
    // mDefault and mEscape keep their initial values here; the tests below rely on those giving
    // the focus to Yes and no answer to Escape.
    static ui::ButtonBox YesNo() {
        ui::ButtonBox box;
        box.mKind = "message box";
        box.mCaption = "確認";
        box.mText = "終了します。よろしいですか？";
        box.mIcon = ui::BoxIcon::Information;
        box.mButtons = {{"はい(&Y)", ui::kIdYes}, {"いいえ(&N)", ui::kIdNo}};
        return box;
    }
    static bool Has(const ui::DialogTemplate& d, ui::ControlKind kind) {
        return std::any_of(d.mControls.begin(), d.mControls.end(), [&](const auto& c) { return c.mKind == kind; });
    }
    // The first control of a kind; an empty one (and a failure) when there is none.
    static const ui::DialogControl& Find(const ui::DialogTemplate& d, ui::ControlKind kind) {
        // Static because a reference to it is returned and must outlive the call. ADD_FAILURE does
        // not stop the test, so the caller goes on with this empty control.
        static const ui::DialogControl none;
        for (const ui::DialogControl& c : d.mControls)
            if (c.mKind == kind) return c;
        ADD_FAILURE() << "no control of the kind";
        return none;
    }
};

TEST_F(BoxDialogTest, YesNoAnswersByMnemonicEnterAndArrowsButNotByEscape) {
    ui::DialogTemplate d = ui::BoxDialogTemplate(YesNo());
    EXPECT_TRUE(Has(d, ui::ControlKind::Icon));
    EXPECT_EQ(Find(d, ui::ControlKind::Static).mText, "終了します。よろしいですか？");
    EXPECT_EQ(d.mCaption, "確認");
    ui::DialogState s = ui::OpenDialog(d);
    EXPECT_EQ(s.mTemplate.mControls[s.mFocus].mId, ui::kIdYes) << "the default button has the focus";
    EXPECT_EQ(ui::PressKey(s, ui::DialogKey::Escape), std::nullopt) << "a Yes/No box cannot be escaped";
    EXPECT_EQ(d.mCloseId, -1);
    // Case does not matter: 'n' finds (&N) as 'Y' finds (&Y). The last argument says whether Alt
    // is held, which is not needed while a button has the focus.
    EXPECT_EQ(ui::PressMnemonic(s, 'n', false), ui::kIdNo);
    EXPECT_EQ(ui::PressMnemonic(s, 'Y', false), ui::kIdYes);
    EXPECT_EQ(ui::PressMnemonic(s, 'q', false), std::nullopt);
    ui::PressKey(s, ui::DialogKey::Right);
    EXPECT_EQ(ui::PressKey(s, ui::DialogKey::Enter), ui::kIdNo) << "Enter presses the focused button";
    ui::PressKey(s, ui::DialogKey::Left);
    EXPECT_EQ(ui::PressKey(s, ui::DialogKey::Space), ui::kIdYes);
}

TEST_F(BoxDialogTest, EscapeAndCloseStandForTheEscapeButton) {
    ui::ButtonBox box = YesNo();
    box.mButtons.push_back({"キャンセル", ui::kIdCancel});
    // mEscape and mDefault are positions in mButtons, counted from 0, while the checks below
    // compare ids: 2 is the button just added and 1 is No. A button inserted in front would shift
    // both.
    box.mEscape = 2;
    box.mDefault = 1;
    ui::DialogTemplate d = ui::BoxDialogTemplate(box);
    ui::DialogState s = ui::OpenDialog(d);
    EXPECT_EQ(s.mTemplate.mControls[s.mFocus].mId, ui::kIdNo);
    EXPECT_EQ(ui::PressKey(s, ui::DialogKey::Escape), ui::kIdCancel);
    EXPECT_EQ(d.mCloseId, ui::kIdCancel);
}

// The box is as wide as its text up to a limit and wraps beyond; it always holds its buttons
// inside, and every control lies inside the box.
TEST_F(BoxDialogTest, LayoutFollowsTheText) {
    ui::ButtonBox shortBox = YesNo();
    shortBox.mText = "OK?";
    shortBox.mIcon = ui::BoxIcon::None;
    ui::ButtonBox longBox = YesNo();
    // Forty narrow and 35 wide characters make the first line. With the two breaks the text has
    // three lines before wrapping, so a count above 3 proves a wrap.
    longBox.mText = std::string(40, 'x') + "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも" +
                    "\n二行目\n三行目";
    ui::DialogTemplate small = ui::BoxDialogTemplate(shortBox), large = ui::BoxDialogTemplate(longBox);
    EXPECT_FALSE(Has(small, ui::ControlKind::Icon));
    EXPECT_LT(small.mWidth, large.mWidth);
    EXPECT_LT(small.mHeight, large.mHeight);
    ui::PixelRect area = ui::ControlPixels(large, Find(large, ui::ControlKind::Static));
    // The same text as longBox.mText in UTF-32, written out by hand; a change to one must be made
    // in the other, or the lines counted are those of a different text.
    std::u32string wide = U"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxあいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめも\n二行目\n三行目";
    size_t lines = ui::DialogTextLines(large, wide, area.mWidth, true).size();
    EXPECT_GT(lines, 3u) << "the long line wraps";
    EXPECT_GE(area.mHeight, static_cast<int32_t>(lines) * ui::DialogFontPixels(large));
    for (const ui::DialogTemplate* d : {&small, &large}) {
        for (const ui::DialogControl& c : d->mControls) {
            EXPECT_GE(c.mX, 0);
            EXPECT_LE(c.mX + c.mWidth, d->mWidth);
            EXPECT_LE(c.mY + c.mHeight, d->mHeight);
        }
    }
}

// IDD_KSE: the report in a read-only field that takes no typing; a greyed "編集(&E)" can be
// neither focused nor pressed.
TEST_F(BoxDialogTest, ErrorDialogKeepsItsResourceLayout) {
    ui::ButtonBox box;
    box.mKind = "error dialog";
    box.mLayout = ui::BoxLayout::ErrorDialog;
    box.mCaption = "KAVORI Debug Info.";
    box.mText = "[内容]\n\nエラー";
    // The third value greys a button. With mDefault at 1, the second button, the focus starts on
    // the one that can be pressed.
    box.mButtons = {{"編集(&E)", ui::kErrorDialogEdit, true}, {"終了(&X)", ui::kErrorDialogExit}};
    box.mDefault = 1;
    ui::DialogTemplate d = ui::BoxDialogTemplate(box);
    EXPECT_EQ(d.mWidth, 198);
    EXPECT_EQ(d.mHeight, 185);
    EXPECT_EQ(d.mEscapeId, -1);
    ui::DialogState s = ui::OpenDialog(d);
    EXPECT_EQ(s.mTemplate.mControls[s.mFocus].mId, ui::kErrorDialogExit);
    EXPECT_EQ(ui::PressMnemonic(s, 'e', false), std::nullopt);
    ui::PressKey(s, ui::DialogKey::Tab);
    ASSERT_EQ(s.mTemplate.mControls[s.mFocus].mKind, ui::ControlKind::Edit);
    ui::TypeText(s, "typed");
    ui::PressKey(s, ui::DialogKey::Backspace);
    // Neither the typed word nor the Backspace may leave a mark, so the answer is still the text
    // the box was given.
    EXPECT_EQ(ui::AnswerOf(s, 0).mText, "[内容]\n\nエラー");
    EXPECT_EQ(ui::PressMnemonic(s, 'x', false), std::nullopt) << "a letter in a field is text";
    EXPECT_EQ(ui::PressMnemonic(s, 'x', true), ui::kErrorDialogExit) << "Alt and the letter";
    ui::PressKey(s, ui::DialogKey::Tab);
    EXPECT_EQ(s.mTemplate.mControls[s.mFocus].mId, ui::kErrorDialogExit) << "Tab passes the greyed button";
}

TEST_F(BoxDialogTest, PictureShowsTheIconTheTextAndTheUnderlinedMnemonic) {
    ui::DialogTemplate d = ui::BoxDialogTemplate(YesNo());
    ui::DialogState s = ui::OpenDialog(d);
    ui::DialogPicture picture = ui::PaintDialog(s);
    auto pixel = [&](int32_t x, int32_t y) {
        // Pixels are four bytes each, blue first, with no padding between rows; the result is
        // 0xRRGGBB. In a picture 100 wide, (3, 2) starts at byte (2 * 100 + 3) * 4 = 812.
        const uint8_t* p = &picture.mPixels[(static_cast<size_t>(y) * picture.mWidth + x) * 4];
        return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    };
    auto count = [&](const ui::PixelRect& r, auto wanted) {
        int32_t n = 0;
        for (int32_t y = r.mY; y < r.mY + r.mHeight; ++y)
            for (int32_t x = r.mX; x < r.mX + r.mWidth; ++x) n += wanted(pixel(x, y));
        return n;
    };
    // Blue must be strong and red weak, while green is free: 0x0078D7 counts, but white fails on
    // its red of 0xFF.
    auto blue = [](uint32_t c) { return (c & 0xFF) > 0xC0 && (c >> 16) < 0x60; };
    auto dark = [](uint32_t c) { return c < 0x404040; };
    ui::PixelRect icon = ui::ControlPixels(d, Find(d, ui::ControlKind::Icon));
    ui::PixelRect text = ui::ControlPixels(d, Find(d, ui::ControlKind::Static));
    EXPECT_GT(count(icon, blue), icon.mWidth * icon.mHeight / 2) << "the information icon";
    EXPECT_GT(count(text, dark), 30) << "the text in glyphs";
    // Below "はい(Y)" the mnemonic's underline: one row of ink wider than any glyph stroke.
    const ui::DialogControl& yes = s.mTemplate.mControls[s.mFocus];
    ui::PixelRect button = ui::ControlPixels(d, yes);
    int32_t underline = 0;
    // The outer two pixels on each side are left out, so that an edge line drawn there is not
    // taken for the underline.
    for (int32_t y = button.mY + 2; y < button.mY + button.mHeight - 2; ++y) {
        int32_t run = 0, longest = 0;
        for (int32_t x = button.mX + 2; x < button.mX + button.mWidth - 2; ++x) {
            // A pixel that is not dark ends the run, so separate strokes in a row do not add up:
            // two dark, one light, three dark gives 3.
            run = dark(pixel(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        underline = std::max(underline, longest);
    }
    // The mnemonic is a narrow letter, taken as about half the font height wide, less one pixel of
    // slack: a 12-pixel font needs a run of at least 12 / 2 - 1 = 5.
    EXPECT_GE(underline, ui::DialogFontPixels(d) / 2 - 1);
}

}  // namespace

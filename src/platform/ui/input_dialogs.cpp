/*
 * Describes the two edit-field dialogs as lists of controls, runs them on the current backend and
 * turns the answer back into Shift-JIS. InputDialog and CommentDialog each build their template,
 * pass it to RunDialog and read the field through FieldText. Texts are UTF-8 between those two
 * ends. The backend is looked up at each run, so it can be replaced between dialogs.
 */
#include "platform/ui/input_dialogs.h"

#include "common/cp932.h"
#include "common/sjis.h"
#include "platform/ui/button_box.h"
#include "platform/ui/dialog_kit.h"
#include "platform/ui/english_texts.h"
#include "platform/ui/headless/headless_dialog.h"
#include "platform/ui/sdl/sdl_dialog.h"
#include "platform/ui/state.h"

namespace ui {
namespace {

constexpr int kOk = 1, kCancel = 2;
constexpr int kInputEdit = 1000, kInputText = 1001, kCommentEdit = 1057;
constexpr size_t kCommentLimit = 256;

DialogControl Control(ControlKind kind, int id, int32_t x, int32_t y, int32_t width, int32_t height, std::string text) {
    DialogControl c;
    c.mKind = kind;
    c.mId = id;
    c.mX = x, c.mY = y, c.mWidth = width, c.mHeight = height;
    c.mText = std::move(text);
    return c;
}

// Every button is 50 x 14 dialog units. In the comment dialog the pair spans 90 to 140 and 150 to
// 200, which leaves 90 units on either side of the 290.
DialogControl PushButton(int id, std::string label, int32_t x, int32_t y, bool isDefault) {
    DialogControl c = Control(ControlKind::Button, id, x, y, 50, 14, std::move(label));
    c.mDefault = isDefault;
    return c;
}

DialogControl EditField(int id, int32_t x, int32_t y, int32_t width, int32_t height, std::string text, size_t limit,
                        bool multiLine) {
    DialogControl c = Control(ControlKind::Edit, id, x, y, width, height, std::move(text));
    c.mLimitBytes = limit;
    c.mMultiLine = multiLine;
    return c;
}

DialogControl StaticText(int id, int32_t x, int32_t y, int32_t width, int32_t height, std::string text) {
    DialogControl c = Control(ControlKind::Static, id, x, y, width, height, std::move(text));
    c.mCentered = true;
    return c;
}

// The field's text as the engine reads it: Shift-JIS, at most the answer buffer.
std::string FieldText(const DialogAnswer& answer) {
    // Converting before cutting matters because the limit counts Shift-JIS bytes: 1500 kana are
    // 4500 bytes in UTF-8 but 3000 here, and so stay whole.
    std::string sjis = Utf8ToCp932(answer.mText);
    sjis.resize(SjisCutLength(sjis, kDialogAnswerBytes));
    return sjis;
}

}  // namespace

std::optional<DialogAnswer> RunDialog(const DialogTemplate& dialog) {
    const UiBackend& backend = g_UiBackend != nullptr ? *g_UiBackend : SdlUiBackend();
    std::optional<DialogAnswer> answer = backend.mRunDialog(dialog);
    // The headless backend refuses a dialog without buttons before it takes an answer from the
    // queue, so asking it a second time loses no answer.
    if (!answer) answer = HeadlessUiBackend().mRunDialog(dialog);
    return answer;
}

DialogTemplate InputDialogTemplate(std::string_view captionSjis, std::string_view textSjis,
                                   std::string_view initialSjis, int64_t limitBytes) {
    DialogTemplate d;
    d.mKind = "input dialog";
    d.mCaption = Cp932ToUtf8(captionSjis);
    d.mFace = "ＭＳ Ｐゴシック";
    d.mPoints = 10;
    d.mWidth = 155, d.mHeight = 84;
    d.mControls.push_back(StaticText(kInputText, 7, 7, 141, 24, Cp932ToUtf8(textSjis)));
    // Zero and negative limits both become 0; casting -1 directly would give a huge size instead.
    d.mControls.push_back(EditField(kInputEdit, 7, 41, 141, 14, Cp932ToUtf8(initialSjis),
                               limitBytes > 0 ? static_cast<size_t>(limitBytes) : 0, false));
    d.mControls.push_back(PushButton(kOk, "OK", 51, 63, true));
    // The position of the edit field in mControls, after the static text; it has to follow when
    // controls are added or reordered.
    d.mFirstFocus = 1;
    return d;
}

DialogTemplate CommentDialogTemplate(std::string_view initialSjis) {
    DialogTemplate d;
    d.mKind = "comment dialog";
    d.mCaption = ButtonLabel("コメント編集");
    d.mFace = "ＭＳ ゴシック";
    d.mPoints = 9;
    d.mWidth = 290, d.mHeight = 108;
    d.mControls.push_back(EditField(kCommentEdit, 7, 7, 276, 72, Cp932ToUtf8(initialSjis), kCommentLimit, true));
    d.mControls.push_back(PushButton(kOk, "OK", 90, 87, true));
    d.mControls.push_back(PushButton(kCancel, ButtonLabel("ｷｬﾝｾﾙ"), 150, 87, false));
    d.mFirstFocus = 0;
    // No such id is set for the input dialog, which has no cancel button.
    d.mEscapeId = kCancel;
    return d;
}

std::optional<std::string> InputDialog(std::string_view captionSjis, std::string_view textSjis,
                                       std::string_view initialSjis, int64_t limitBytes) {
    std::optional<DialogAnswer> answer = RunDialog(InputDialogTemplate(captionSjis, textSjis, initialSjis, limitBytes));
    if (!answer) return std::nullopt;
    return FieldText(*answer);
}

std::optional<CommentAnswer> CommentDialog(std::string_view initialSjis) {
    std::optional<DialogAnswer> answer = RunDialog(CommentDialogTemplate(initialSjis));
    // Nothing means that the dialog was not run; a cancelled one returns an answer with mOk false
    // and an empty text.
    if (!answer) return std::nullopt;
    CommentAnswer result;
    result.mOk = answer->mId == kOk;
    if (result.mOk) result.mText = FieldText(*answer);
    return result;
}

}  // namespace ui

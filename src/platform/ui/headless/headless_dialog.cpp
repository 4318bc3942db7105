#include "platform/ui/headless/headless_dialog.h"

#include "platform/ui/answer_queue.h"
#include "platform/ui/dialog_report.h"

namespace ui {
namespace {

std::optional<int> Show(const ButtonBox& box) {
    std::optional<std::string> answer = TakeAnswer();
    std::optional<size_t> matched = answer ? MatchAnswer(box, *answer) : std::nullopt;
    size_t pressed = matched.value_or(box.mUnanswered);
    TellStandardError(BoxBlock(box) + BoxAnswer(box, pressed));
    return static_cast<int>(pressed);
}

ButtonBox ButtonsOf(const DialogTemplate& dialog) {
    ButtonBox box;
    for (const DialogControl& c : dialog.mControls) {
        if (c.mKind != ControlKind::Button) continue;
        if (c.mDefault) box.mDefault = box.mButtons.size();
        box.mButtons.push_back({c.mText, c.mId});
    }
    return box;
}

size_t FirstEdit(const DialogTemplate& dialog) {
    for (size_t i = 0; i < dialog.mControls.size(); ++i)
        if (dialog.mControls[i].mKind == ControlKind::Edit) return i;
    return dialog.mControls.size();
}

// An answer "NAME=VALUE" that names a choice field (by its name or label) and one of its
// values (by name, label or number from 0) sets it.
bool SetChoice(DialogState& state, const std::string& answer) {
    size_t equals = answer.find('=');
    if (equals == std::string::npos) return false;
    std::string name = answer.substr(0, equals), value = answer.substr(equals + 1);
    for (size_t i = 0; i < state.mTemplate.mControls.size(); ++i) {
        const DialogControl& c = state.mTemplate.mControls[i];
        if (c.mKind != ControlKind::Choice || (name != c.mName && name != c.mText)) continue;
        for (size_t k = 0; k < c.mChoices.size(); ++k) {
            bool named = (k < c.mChoiceNames.size() && value == c.mChoiceNames[k]) || value == c.mChoices[k] ||
                         value == std::to_string(k);
            if (!named) continue;
            state.mChosen[i] = k;
            return true;
        }
    }
    return false;
}

// Answers that set choice fields come first; then an answer that names a button of a dialog
// with more than one presses it, and any other answer is typed into the emptied field (within
// its limit) and the default button pressed.
std::optional<DialogAnswer> RunDialog(const DialogTemplate& dialog) {
    DialogState state = OpenDialog(dialog);
    ButtonBox box = ButtonsOf(dialog);
    if (box.mButtons.empty()) return std::nullopt;
    std::optional<std::string> answer = TakeAnswer();
    while (answer && SetChoice(state, *answer)) answer = TakeAnswer();
    std::optional<size_t> named = answer && box.mButtons.size() > 1 ? MatchAnswer(box, *answer) : std::nullopt;
    size_t edit = FirstEdit(dialog);
    if (answer && !named && edit < dialog.mControls.size()) {
        state.mFocus = edit;
        state.mEdits[edit] = {};
        TypeText(state, *answer);
    }
    size_t pressed = named.value_or(box.mDefault);
    DialogAnswer result = AnswerOf(state, box.mButtons[pressed].mId);
    TellStandardError(DialogBlock(dialog) + DialogAnswerLines(dialog, result));
    return result;
}

// Prints
//     [pop-up menu]
//       [x] 音声 (11)
//       ---
//       表示 >
//         全画面 (21)
//     answer: 全画面
// and chooses the item the next answer names; without one, or with one that names no item
// that can be chosen, the menu is dismissed ("answer: -").
MenuResult TrackPopup(const Menu& menu, int32_t, int32_t) {
    std::optional<std::string> answer = TakeAnswer();
    const MenuItem* chosen = answer ? MatchMenuAnswer(menu, *answer) : nullptr;
    std::string block = DescribeMenu("pop-up menu", menu);
    block += "answer: " + (chosen != nullptr ? DisplayLabel(chosen->mLabel.substr(0, chosen->mLabel.find('\t'))) : "-") + "\n";
    std::fwrite(block.data(), 1, block.size(), stderr);
    std::fflush(stderr);
    MenuResult result;
    result.mShown = true;
    if (chosen != nullptr) result.mChosen = chosen->mId;
    return result;
}

bool NoBand(video::WindowId, const video::Event&) { return false; }

const UiBackend kHeadless = {.mShow = Show, .mRunDialog = RunDialog, .mTrackPopup = TrackPopup, .mMenuBandEvent = NoBand};

}  // namespace

const UiBackend& HeadlessUiBackend() { return kHeadless; }

}  // namespace ui

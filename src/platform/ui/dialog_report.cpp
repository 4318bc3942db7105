/*
 * Turns button boxes, dialogs and their answers into plain text blocks, and writes text to
 * standard error. BoxBlock and DialogBlock describe what is offered and end with a line of
 * buttons, the default in brackets; BoxAnswer and DialogAnswerLines tell what was answered. The
 * dialog functions read the template, so DialogBlock shows the first values and DialogAnswerLines
 * compares the answer against them.
 */
#include "platform/ui/dialog_report.h"

#include <cstdio>

namespace ui {
namespace {

// defaultIndex counts within labels, and one past the end brackets nothing. Labels OK and Cancel
// with index 0 give "buttons: [OK] Cancel".
std::string ButtonsLine(const std::vector<std::string>& labels, size_t defaultIndex) {
    std::string line = "buttons:";
    for (size_t i = 0; i < labels.size(); ++i) line += i == defaultIndex ? " [" + labels[i] + "]" : " " + labels[i];
    return line + "\n";
}

// The pointer leads into the template's control list, so it holds only while that list is alive
// and unchanged.
const DialogControl* FirstEdit(const DialogTemplate& dialog) {
    for (const DialogControl& c : dialog.mControls)
        if (c.mKind == ControlKind::Edit) return &c;
    return nullptr;
}

}  // namespace

std::string BoxBlock(const ButtonBox& box) {
    std::string block = "[" + box.mKind + "] caption: " + box.mCaption + "\n" + box.mText;
    // The block is never empty here, so back() is valid. Text that ends in a line feed gets no
    // second one.
    if (block.back() != '\n') block += '\n';
    std::vector<std::string> labels;
    // Starts beyond any label's index, so a disabled default leaves no button bracketed.
    size_t shownDefault = box.mButtons.size();
    for (size_t i = 0; i < box.mButtons.size(); ++i) {
        if (box.mButtons[i].mDisabled) continue;
        // Translated to a place among the printed labels: if button 0 is disabled and button 1 is
        // the default, the bracketed label is 0.
        if (i == box.mDefault) shownDefault = labels.size();
        labels.push_back(DisplayLabel(box.mButtons[i].mLabel));
    }
    return block + ButtonsLine(labels, shownDefault);
}

// `pressed` counts all the box's buttons, disabled ones included, and must be in range.
std::string BoxAnswer(const ButtonBox& box, size_t pressed) {
    return "answer: " + DisplayLabel(box.mButtons[pressed].mLabel) + "\n";
}

// "label: value (value | value | ...)" with the chosen value first; a list's rows, the chosen
// one marked.
std::string ChoicesLines(const DialogControl& c, size_t chosen) {
    if (c.mKind == ControlKind::List) {
        std::string lines;
        for (size_t i = 0; i < c.mChoices.size(); ++i) lines += (i == chosen ? "  > " : "    ") + c.mChoices[i] + "\n";
        return lines;
    }
    std::string line = c.mText + (c.mName.empty() ? "" : " (" + c.mName + ")") + ": " +
                       (chosen < c.mChoices.size() ? c.mChoices[chosen] : std::string()) + " [";
    for (size_t i = 0; i < c.mChoices.size(); ++i) {
        line += i > 0 ? " | " : "";
        // The name list may be shorter than the values; a value without a name is printed itself.
        line += i < c.mChoiceNames.size() ? c.mChoiceNames[i] : c.mChoices[i];
    }
    return line + "]\n";
}

std::string DialogBlock(const DialogTemplate& dialog) {
    std::string block = "[" + dialog.mKind + "] caption: " + dialog.mCaption + "\n";
    std::vector<std::string> labels;
    size_t shownDefault = 0;
    const std::vector<DialogControl>& controls = dialog.mControls;
    for (size_t i = 0; i < controls.size(); ++i) {
        const DialogControl& c = controls[i];
        // A static text that labels the choice field after it is printed with that field.
        bool label = i + 1 < controls.size() && controls[i + 1].mKind == ControlKind::Choice &&
                     controls[i + 1].mText == c.mText;
        if (c.mKind == ControlKind::Static && !label) block += c.mText + "\n";
        if (c.mKind == ControlKind::Choice || c.mKind == ControlKind::List) block += ChoicesLines(c, c.mChosen);
        if (c.mKind != ControlKind::Button) continue;
        if (c.mDefault) shownDefault = labels.size();
        labels.push_back(DisplayLabel(c.mText));
    }
    // Only the first edit field is printed, matching the single text a DialogAnswer carries.
    if (const DialogControl* edit = FirstEdit(dialog)) block += "field: " + edit->mText + "\n";
    return block + ButtonsLine(labels, shownDefault);
}

std::string DialogAnswerLines(const DialogTemplate& dialog, const DialogAnswer& answer) {
    std::string lines;
    for (const DialogControl& c : dialog.mControls)
        if (c.mKind == ControlKind::Button && c.mId == answer.mId) lines = "answer: " + DisplayLabel(c.mText) + "\n";
    // The values that were changed.
    for (size_t i = 0; i < dialog.mControls.size() && i < answer.mChosen.size(); ++i) {
        const DialogControl& c = dialog.mControls[i];
        // A choice field left at its first value is not reported, while a list's valid choice is
        // reported even if unchanged.
        if (c.mKind == ControlKind::Choice && answer.mChosen[i] != c.mChosen && answer.mChosen[i] < c.mChoices.size())
            lines += c.mText + ": " + c.mChoices[answer.mChosen[i]] + "\n";
        if (c.mKind == ControlKind::List && answer.mChosen[i] < c.mChoices.size())
            lines += "chosen: " + c.mChoices[answer.mChosen[i]] + "\n";
    }
    // Depends on the field's presence, not its content, so an empty text still gets its line.
    if (FirstEdit(dialog) != nullptr) lines += "text: " + answer.mText + "\n";
    return lines;
}

void TellStandardError(const std::string& text) {
    // Written by length, not as a format string, so percent signs and zero bytes pass through
    // unchanged.
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

}  // namespace ui

#include "platform/ui/headless/headless_dialog.h"

#include <cstdio>

#include "platform/ui/answer_queue.h"

namespace ui {
namespace {

// Prints
//     [message box] caption: ...
//     text...
//     buttons: [OK] Cancel
//     answer: OK
// as one write, so that a test reading standard error sees whole blocks.
std::optional<int> Show(const ButtonBox& box) {
    std::optional<std::string> answer = TakeAnswer();
    std::optional<size_t> matched = answer ? MatchAnswer(box, *answer) : std::nullopt;
    size_t pressed = matched.value_or(box.mUnanswered);

    std::string block = "[" + box.mKind + "] caption: " + box.mCaption + "\n" + box.mText;
    if (block.back() != '\n') block += '\n';
    block += "buttons:";
    for (size_t i = 0; i < box.mButtons.size(); ++i) {
        std::string label = DisplayLabel(box.mButtons[i].mLabel);
        block += i == box.mDefault ? " [" + label + "]" : " " + label;
    }
    block += "\nanswer: " + DisplayLabel(box.mButtons[pressed].mLabel) + "\n";
    std::fwrite(block.data(), 1, block.size(), stderr);
    std::fflush(stderr);
    return static_cast<int>(pressed);
}

const UiBackend kHeadless = {Show};

}  // namespace

const UiBackend& HeadlessUiBackend() { return kHeadless; }

}  // namespace ui

#pragma once
// What a box or dialog tells standard error (UTF-8): headless the whole block with its answer
// at once, on the desktop the block while it is open and the answer once it is given, so a
// player who started the game from a terminal reads every box there too.
//
//     [message box] caption: 確認
//     text, as many lines as it has
//     buttons: [OK] キャンセル
//     answer: OK

#include <cstddef>
#include <string>

#include "platform/ui/button_box.h"
#include "platform/ui/dialog_kit.h"

namespace ui {

// The caption, text and buttons (the default one in brackets; disabled ones left out).
std::string BoxBlock(const ButtonBox& box);
std::string BoxAnswer(const ButtonBox& box, size_t pressed);

// A dialog of the kit: its caption, static texts, its first edit field's text and its buttons;
// the answer adds the button and the field's text.
std::string DialogBlock(const DialogTemplate& dialog);
std::string DialogAnswerLines(const DialogTemplate& dialog, const DialogAnswer& answer);

// One write, so that a test reading standard error sees whole blocks.
void TellStandardError(const std::string& text);

}  // namespace ui

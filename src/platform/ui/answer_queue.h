#pragma once
// The answers that headless dialogs take, in order (LoadAnswers and QueueAnswer fill the
// queue; see message_box.h).

#include <optional>
#include <string>

#include "platform/ui/button_box.h"
#include "platform/ui/menu.h"

namespace ui {

// The next answer, or nothing when the queue is empty.
std::optional<std::string> TakeAnswer();

// The index of the button an answer names: its label with or without the "&" marks or the
// whole "(&X)" accelerator, ASCII letters in any case, or its id as a number. Nothing when the
// answer fits no button.
std::optional<size_t> MatchAnswer(const ButtonBox& box, const std::string& answer);

// The menu item an answer names, the same way (a number is an item's id), searched through
// the submenus in order; only items that can be chosen count (not separators, greyed items or
// submenus).
const MenuItem* MatchMenuAnswer(const Menu& menu, const std::string& answer);

}  // namespace ui

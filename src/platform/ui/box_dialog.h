#pragma once
// A message box or the error dialog as a dialog of the dialog kit, so that the desktop shows
// it in the engine's own glyphs: the button ids are the box's, Escape and the title bar's
// close stand for its escape button, and the default button has the focus.

#include "platform/ui/button_box.h"
#include "platform/ui/dialog_kit.h"

namespace ui {

// A message box: its icon at the top left, the text beside it (as wide as its longest line up
// to a limit, wrapped beyond), the buttons at the bottom right. The error dialog keeps the
// layout of its dialog resource: the text in a read-only field, "編集(&E)" and "終了(&X)" below.
DialogTemplate BoxDialogTemplate(const ButtonBox& box);

}  // namespace ui

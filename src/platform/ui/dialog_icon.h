#pragma once
// The icons of message boxes, drawn from shapes (no icon files): a red circle with a white
// cross for errors, a yellow triangle with a black "!" for warnings, a blue circle with a
// white "i" for information and a white "?" for questions.

#include "platform/ui/dialog_kit.h"
#include "platform/ui/dialog_paint.h"

namespace ui {

// Into `area` of the picture (the icon fills the area's shorter side, centred).
void PaintDialogIcon(DialogPicture& picture, const PixelRect& area, DialogIcon icon);

}  // namespace ui

#pragma once
// Boxes and dialogs on the desktop: windows of their own, drawn by the dialog kit in the
// engine's glyphs and run modally for the game's main window.

#include "platform/ui/button_box.h"

namespace ui {

const UiBackend& SdlUiBackend();

}  // namespace ui

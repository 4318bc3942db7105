#pragma once
// Boxes on the desktop: SDL message boxes with our own button rows.

#include "platform/ui/button_box.h"

namespace ui {

const UiBackend& SdlUiBackend();

}  // namespace ui

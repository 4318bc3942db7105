#pragma once
// Boxes without a desktop: printed to standard error (UTF-8) and answered from the answer
// queue.

#include "platform/ui/button_box.h"

namespace ui {

const UiBackend& HeadlessUiBackend();

}  // namespace ui

#pragma once
// Menus on the desktop: each open menu panel in a borderless pop-up window of its own, a
// window's menu bar drawn in its band, both worked with the pointer and the keyboard.

#include "platform/ui/button_box.h"

namespace ui {

MenuResult SdlTrackPopup(const Menu& menu, int32_t x, int32_t y);
bool SdlMenuBandEvent(video::WindowId window, const video::Event& event);

}  // namespace ui

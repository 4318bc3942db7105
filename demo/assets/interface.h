#pragma once
// The pictures of the interface: the message window and its name plate, buttons in their
// normal, hover, pressed (and disabled) states, the click marker, the save menu's panel and
// slot frames, and the transparent canvases that the engine draws text into.

#include "paint_canvas.h"

enum class ButtonState { kNormal, kHover, kPressed, kDisabled };

Canvas PaintMessageWindow();
Canvas PaintNamePlate();
Canvas PaintClickMarker();
// The wide buttons of the title screen and the small ones of the save menu.
Canvas PaintButton(int width, int height, ButtonState state);
// A choice of the story: wider, with a star at its left end.
Canvas PaintChoice(ButtonState state);
Canvas PaintMenuPanel();
Canvas PaintSlotFrame(ButtonState state);
// A page tab of the save menu; the tab of the page on show is the disabled one, drawn lit.
Canvas PaintTab(ButtonState state);
Canvas PaintClear(int width, int height);

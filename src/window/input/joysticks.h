#pragma once
// Joysticks: up to 16, each with two axes (0..65535, centre 32767) and 32 buttons, as the
// desktop's joystick events report them; every frame their slots are filled from that state.

#include <cstdint>

#include "platform/video/video.h"

// The number of joystick slots: all 16, since a joystick may be connected at any time.
void DetectJoysticks();
// A joystick event from the desktop.
void NoteJoystickEvent(const video::Event& event);
// Fills the raw bytes of joystick j's 36 slots: a direction is held whenever its axis is off
// the centre (there is no dead zone), a disconnected joystick holds nothing.
void FillJoystickSlots(int32_t joystick);

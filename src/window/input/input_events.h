#pragma once
// What the window procedure tells the input state: keys, buttons, the wheel, the pointer and
// the joysticks, as the desktop's events report them.

#include <cstdint>

struct WindowRecord;

// Virtual keys: the generic Shift, Ctrl and Alt (16, 17, 18) follow their left and right keys.
void NoteKey(int32_t virtualKey, bool down, uint32_t modifiers);
// The key that a Windows window would be told of as a plain key press: Alt and F10, and keys
// pressed with Alt held, are system keys that it never sees as such.
bool IsSystemKey(int32_t virtualKey, uint32_t modifiers);
// Buttons as the desktop numbers them: 1 left, 2 middle, 3 right, 4 and 5 the extra ones.
void NoteMouseButton(int32_t button, bool down);
void NoteWheel(int32_t notches);
// The pointer at client (x, y) of the record's window; `moved` for a move over the window
// (not for a position reported while it is outside every window).
void NotePointer(const WindowRecord& record, int32_t x, int32_t y, bool moved);
// Every key and button counts as up (the window lost the keyboard).
void ReleaseLiveKeys();

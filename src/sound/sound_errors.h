#pragma once
// The sound thread's errors: a message box with the error's number and a fixed text; the thread
// then raises the quit request and ends.

#include <cstdint>
#include <string>

// The box's text for an error number given without its sign (Shift-JIS, formatted), in the
// player's language.
std::string SoundErrorText(int32_t number);

// Shows the box ("DEBUG Message", OK only, no owner window).
void ReportSoundError(int32_t number);

#pragma once
// The sound thread's errors: a message box with the error's number and a fixed text, then the
// engine ends.

#include <cstdint>
#include <string>

// The box's text for an error number given without its sign (Shift-JIS, formatted).
std::string SoundErrorText(int32_t number);

// Shows the box ("DEBUG Message") and raises the quit request.
void ReportSoundError(int32_t number);

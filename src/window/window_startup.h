#pragma once
// The windows' and the input's part of the start-up, once the main window and the object
// roots exist: the main window's screen layer, the joysticks, the optional add-on library,
// the system variables, and the input journal. (The commands are bound with the others.)

#include <string>

// False (reported on standard error) when the input journal cannot be opened or read.
bool StartWindows(const std::string& recordJournal, const std::string& replayJournal);

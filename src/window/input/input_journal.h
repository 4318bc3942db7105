#pragma once
// The input journal: every input and window event of a run written with the number of the
// frame it arrived in, and played back instead of the desktop's input. With the virtual clock
// a replay repeats the run exactly.
//
// The file is text, one event per line after the line "kavori-journal 1":
//   FRAME KIND RECORD CODE X Y MODIFIERS TEXT
// KIND is the event's name (KeyDown, MouseMove, ...), RECORD the window record 0..3 (-1 for
// none), TEXT the event's UTF-8 text in hexadecimal ("-" when empty).

#include <string>
#include <string_view>
#include <vector>

#include "platform/video/video.h"
#include "window/input/state.h"

// Opens the journal after the main window exists; at most one path is given. False, with the
// reason on standard error, when the file cannot be opened or a replayed one is damaged.
bool StartInputJournal(const std::string& recordPath, const std::string& replayPath);
void StopInputJournal();
// Writes the event to a journal being recorded.
void JournalEvent(const video::Event& event);
// No frame passes while the engine waits paused inside a command, so in a replay only an event
// of the running frame can end that wait: false when the journal being replayed holds none.
bool ReplayCanEndPause();

std::string FormatJournalLine(const JournalEntry& entry);
// False for a line that is not one event.
bool ParseJournalLine(std::string_view line, JournalEntry& entry);
// The events of a journal's text in `entries`: 0, or the number of the first line that is
// damaged (1: the text is no journal); `entries` is empty then.
size_t ParseJournal(std::string_view text, std::vector<JournalEntry>& entries);

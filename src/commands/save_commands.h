#pragma once
// Save data: SAVE_LOAD (55), SAVE_WRITE (84), DATA_BUFFER_FREE_ALL (85). SAVE_WRITE with a DNO
// prepares a pending entry in memory; SAVE_WRITE with a file name writes every pending entry
// into that save file and discards them; SAVE_LOAD restores one entry.

#include <cstdint>
#include <vector>

#include "script/save_entry_kinds.h"

int8_t SaveLoadCommand();
int8_t SaveWriteCommand();
int8_t DataBufferFreeAllCommand();

// A pending entry (the entry without its DNO) of a kind made from `subject`: 0, or -1 after a
// report.
int BuildPendingEntry(uint8_t kind, const SaveSubject& subject, std::vector<uint8_t>& out);


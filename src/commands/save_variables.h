#pragma once
// Variables in save entries: the variable payload (value type, dimensions, data), entries of
// kind 0 (one variable or element) and kind 2 (every variable of a category and value type).
// A payload from a file is checked completely before anything is restored: a type, count or
// length that runs past the payload, a text longer than 4096 bytes or data that does not fit
// the target refuses the whole payload.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "script/save_entry_kinds.h"

// The payload of a whole variable or one element; -1 after a report (108010 for a variable
// without a declaration).
int BuildVariablePayload(uint32_t variable, int64_t element, bool whole, std::vector<uint8_t>& out);
// Restores a payload into a variable: 0, or -1 after a report (900000 damaged, 102120 another
// value type, 108070 too large, 108080 and 108090 other dimensions, or the box about a text
// longer than 4096 bytes naming `filePath`).
int RestoreVariablePayload(std::span<const uint8_t> payload, uint32_t variable, int64_t element, bool whole,
                           std::string_view filePath);

// The kinds 0 and 2 of the save-entry table.
int BuildVariableEntry(const SaveSubject& subject, std::vector<uint8_t>& data, uint32_t& unpacked, uint16_t& variable);
int RestoreVariableEntry(std::span<const uint8_t> data, uint32_t unpacked, const SaveSubject& subject);
int BuildGroupEntry(const SaveSubject& subject, std::vector<uint8_t>& data, uint32_t& unpacked, uint16_t& variable);
int RestoreGroupEntry(std::span<const uint8_t> data, uint32_t unpacked, const SaveSubject& subject);

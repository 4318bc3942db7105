#pragma once
// The list of installed fonts that scripts number from 1, and the choice of each font slot's
// face.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/font/font_catalog.h"

// Lists every family once per script it covers, then the Windows Japanese faces that the
// list lacks but an installed font of their kind can stand in for; gives every slot the first
// preferred face the list holds (else entry 0) and the default style; slot 0 becomes current.
void BuildFontList();
// The same from a given list of families (tests: a system without Japanese fonts).
void BuildFontListFrom(const std::vector<font::FontFamily>& families);

// Makes slot n (0..7) current; other numbers are ignored.
void SelectFontSlot(int32_t n);
// The current slot's face: font number n (1..count), or the entry whose face name is exactly
// `face` (Shift-JIS). False when there is no such entry; the face is then kept.
bool SelectFontByNumber(int64_t n);
bool SelectFontByName(std::string_view face);

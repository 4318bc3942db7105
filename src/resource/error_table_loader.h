#pragma once
// Reads the error table "ksbin\kse.kbn" through the resource sources, first of all compiled
// data files: 0 ok, -1 failed (reported: 104060, 104010, or 901040 for a damaged file).

int LoadErrorTable();

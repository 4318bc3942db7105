#pragma once
// The engine's own settings window, for a game that ships no settings program: every field of
// the game folder's "kscfg.dat" and "kssfs.dat" that the engine reads, each with the values it
// takes, drawn with the dialog kit (printed and answered headless). OK writes the files whose
// fields changed; "初期値" puts every field at its default.

// 0 after OK (also when nothing changed) or キャンセル; -1 when a file could not be written
// (a box has said why).
int RunSettingsWindow();

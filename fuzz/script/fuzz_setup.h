#pragma once
// What every fuzz target of the script machine starts from: a clean engine whose reports go
// to the headless dialog, a command table that describes every slot, a script list and a
// variable store with a few declared variables.

#include <cstddef>
#include <cstdint>

void ResetForFuzzing();
// 119 slots, each with argument ids 0..99 of every value kind and range code.
void InstallFuzzCommandTable();
// Two scripts and variables 0..1099: integer, real and string arrays and the dereferencing
// system variables.
void InstallFuzzScriptsAndVariables();
// The two scripts and the 1100 variables without declarations.
void InstallFuzzScripts();
// Declares the user variables of that store again with their first values: 1000 int[2, 3],
// 1001 real[4], 1002 str[3], 1003 int.
void DeclareFuzzUserVariables();

#pragma once
// The files the compiler bridge hands over in a development run (name and bytes, alive until
// the process ends). They come after the memory files and before packs and loose files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "resource/file_ref.h"

// Fills `ref` (kind 3, record number) for the first record named `name` (ASCII case ignored).
bool FindDeliveredFile(FileRef& ref, std::string_view name);
// 0 with a copy of the record's bytes; -3 after reporting 104030.
int ReadDeliveredFile(FileRef& ref, std::string_view name);

// Adds one record, as the compiler bridge takes them over.
void AddDeliveredFile(std::string name, std::vector<uint8_t> data);

#pragma once
// Reading a pack entry found by FindPackEntry: the whole entry, inflated, checked and repaired.

#include <string_view>

#include "resource/file_ref.h"

// 0 with mData and mSize (the recorded uncompressed size); -2 after reporting a data error
// (104100 damaged, 900040 inflates to another size, 106010 inflate failure); -3 after
// reporting an open or memory error (901040, 104030). `name` is the wanted file's name.
int ReadPackEntry(FileRef& ref, std::string_view name);

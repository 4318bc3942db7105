#pragma once
// FILE_QUERY (slot 22): whether a folder, a file, an image or a sound exists, a file's size,
// and the program a file opens with.

#include <cstdint>

int8_t FileQueryCommand();

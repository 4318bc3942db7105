#pragma once
// FILE_OPERATION (slot 21): preloads into the memory-file groups, a layer saved as an image
// file, folders made, files copied and deleted, programs and documents opened.

#include <cstdint>

int8_t FileOperationCommand();

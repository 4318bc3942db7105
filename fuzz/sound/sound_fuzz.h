#pragma once
// The body shared by the sound fuzz targets: the bytes are a sound file of one kind, opened and
// streamed as a sound object would be, without a device.

#include <cstddef>
#include <cstdint>

void FuzzSoundFile(uint8_t kind, const uint8_t* data, size_t size);

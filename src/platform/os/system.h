#pragma once
// Facts about the machine the engine runs on.

#include <cstdint>

namespace os {

// The engine's operating-system version code; every modern system answers 255.
uint8_t OsVersionCode();
int ProcessorCount();
uint64_t PhysicalMemoryBytes();
uint64_t AvailableMemoryBytes();

}  // namespace os

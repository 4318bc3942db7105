/*
 * Answers questions about the host: the memory figures are read from Linux's /proc/meminfo anew at
 * each call, the processor count comes from the standard library, and the version code is fixed.
 */
#include "platform/os/system.h"

#include <fstream>
#include <string>
#include <thread>

namespace os {
namespace {

// A "Key:   123 kB" line of /proc/meminfo, in bytes; 0 when the line is missing or odd.
uint64_t MeminfoBytes(const std::string& key) {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        // The colon must follow at once, so that a key does not match a longer name: "Mem" would
        // not take "MemTotal:".
        if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 || line[key.size()] != ':') continue;
        uint64_t kilobytes = 0;
        bool digits = false;
        for (size_t i = key.size() + 1; i < line.size(); ++i) {
            char c = line[i];
            if (c >= '0' && c <= '9') {
                // Keeps the new figure within UINT64_MAX / 1024, so that the multiplication into
                // bytes below cannot overflow; a larger one counts as odd and gives 0.
                if (kilobytes > (UINT64_MAX / 1024 - 9) / 10) return 0;
                kilobytes = kilobytes * 10 + static_cast<uint64_t>(c - '0');
                digits = true;
            } else if (digits) {
                break;
            }
        }
        return kilobytes * 1024;
    }
    return 0;
}

}  // namespace

uint8_t OsVersionCode() { return 255; }

int ProcessorCount() {
    unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(count);
}

uint64_t PhysicalMemoryBytes() { return MeminfoBytes("MemTotal"); }

uint64_t AvailableMemoryBytes() { return MeminfoBytes("MemAvailable"); }

}  // namespace os

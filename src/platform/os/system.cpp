/*
 * Answers with the processor count from the standard library and memory sizes parsed from
 * /proc/meminfo. The text is read afresh for each memory question, so the available amount is
 * current.
 */
#include "platform/os/system.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <thread>

namespace os {
namespace {

// /proc/meminfo as it reads now (its files have no size to read by); far less than this.
std::string MeminfoText() {
    constexpr size_t kLargest = 65536;
    std::string text;
    int fd = open("/proc/meminfo", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return text;
    char buffer[4096];
    while (text.size() < kLargest) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is repeated; the end of the file or another error ends
        // the loop with the text gathered so far.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    close(fd);
    return text;
}

// A "Key:   123 kB" line of /proc/meminfo, in bytes; 0 when the line is missing or odd.
uint64_t MeminfoBytes(const std::string& key) {
    const std::string text = MeminfoText();
    std::string_view rest(text);
    while (!rest.empty()) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // The colon must follow the key directly, so "Mem" would not match the "MemTotal:" line.
        if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 || line[key.size()] != ':') continue;
        uint64_t kilobytes = 0;
        bool digits = false;
        for (size_t i = key.size() + 1; i < line.size(); ++i) {
            char c = line[i];
            if (c >= '0' && c <= '9') {
                // Below this limit neither adding a digit nor the later multiplication by 1024 can
                // overflow.
                if (kilobytes > (UINT64_MAX / 1024 - 9) / 10) return 0;
                kilobytes = kilobytes * 10 + static_cast<uint64_t>(c - '0');
                digits = true;
            } else if (digits) {
                break;
            }
        }
        // "MemTotal:   2048 kB" gives 2048 * 1024 = 2097152.
        return kilobytes * 1024;
    }
    return 0;
}

}  // namespace

uint8_t OsVersionCode() { return 255; }

int ProcessorCount() {
    unsigned count = std::thread::hardware_concurrency();
    // The library answers 0 when it cannot tell, and one processor is then assumed.
    return count == 0 ? 1 : static_cast<int>(count);
}

uint64_t PhysicalMemoryBytes() { return MeminfoBytes("MemTotal"); }

uint64_t AvailableMemoryBytes() { return MeminfoBytes("MemAvailable"); }

}  // namespace os

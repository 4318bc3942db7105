// The dropped-file list on arbitrary drops: each input byte picks a step (a drop begins, a path
// arrives, a drop ends, a script sets the count or reads a name), the bytes after a path step
// are the path up to the next NUL. The list never holds more than its limits, the count never
// passes the list, every name read is one that arrived in the engine's form.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "window/dropped_files.h"
#include "window/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ResetWindowState();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const uint8_t step = static_cast<uint8_t>(rest.front());
        rest.remove_prefix(1);
        switch (step % 6) {
            case 0: OnDropBegin(); break;
            case 1:
            case 2: {
                size_t end = rest.find('\0');
                std::string_view path = rest.substr(0, end);
                rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
                OnDropFile(path, step % 6 == 2);
                break;
            }
            case 3: OnDropComplete(); break;
            case 4: SetDroppedFileCount(static_cast<int64_t>(step) - 128); break;
            default: {
                std::string name;
                const int64_t index = static_cast<int64_t>(step >> 3) - 4;
                if (DroppedFileName(index, name) && (name.size() > kDroppedPathLimit || name.find('/') != std::string::npos))
                    std::abort();
                break;
            }
        }
        if (DroppedFileCount() > static_cast<uint64_t>(DroppedFileListSize()) ||
            static_cast<size_t>(DroppedFileListSize()) > kDroppedFileLimit)
            std::abort();
    }
    return 0;
}

/*
 * Reads a whole file through the os layer with no size limit and turns its errno into a message.
 */
#include "input_file.h"

#include <cstring>

#include "platform/os/file.h"

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
    if (int failure = os::ReadWholeFile(path, SIZE_MAX, bytes); failure != 0) {
        error = "cannot read '" + path + "': " + std::strerror(failure);
        return false;
    }
    return true;
}

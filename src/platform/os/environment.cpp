/*
 * Copies the C library's variable into an owned string, keeping unset distinct from empty.
 */
#include "platform/os/environment.h"

#include <cstdlib>

namespace os {

std::optional<std::string> EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace os

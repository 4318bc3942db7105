#pragma once
// The process environment: the one place the engine and the tools read a variable.

#include <optional>
#include <string>

namespace os {

// The value of the variable `name`, which may be empty; nothing when it is not set.
std::optional<std::string> EnvironmentValue(const char* name);

}  // namespace os

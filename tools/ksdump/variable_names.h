#pragma once
// Names for variable numbers in dumps: system variables by the names of the include file that
// ships with ksasm, user variables as "var" followed by the number (compiled data keeps no
// names for them).

#include <cstdint>
#include <string>

namespace ksdump {

std::string VariableName(uint16_t number);

}  // namespace ksdump

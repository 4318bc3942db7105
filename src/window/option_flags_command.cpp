// OPTION_FLAGS (15): option flags 1..119 from argument ids 2..120.

#include "script/argument_fetch.h"
#include "window/window_commands.h"

int8_t OptionFlagsCommand() {
    if (FetchArguments(15) != 0) return -1;
    // An argument not given keeps its flag. Id 2 sets entry 1 and id 120 entry 119; entry 0 is not
    // touched.
    for (uint32_t id = 2; id <= 120; ++id)
        if (ArgGiven(id) != 0) g_OptionFlags[id - 1] = static_cast<uint8_t>(ArgInt(id));
    return 0;
}

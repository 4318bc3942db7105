#pragma once
// The starter of a confined engine (see confinement.h): a process forked before the engine
// runs anything, which starts the programs the plan allows and refuses everything else. The
// engine talks to it over a socket pair: first the plan, then one message per start.

#include <string>
#include <vector>

#include "platform/os/confinement.h"

namespace os {

// Forks the starter; false when it cannot be made.
bool ForkStarter();
// Gives the starter its plan (once; it takes no second one).
bool SendStarterPlan(const ConfinementPlan& plan);
// Asks the starter to start `program` with `args` in `folder`; with `wait`, returns once the
// program ended, its exit status in `exitCode` (-1 when it did not end normally). False when
// the starter refused or could not start it (or there is no starter).
bool StartThroughStarter(const std::string& program, const std::vector<std::string>& args, const std::string& folder,
                         bool wait, int* exitCode);

}  // namespace os

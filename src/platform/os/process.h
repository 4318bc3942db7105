#pragma once
// Starting other programs: always an argument vector, never a shell.

#include <string>
#include <vector>

namespace os {

// Starts `program` with `args` (argv[1..]) in `workingDir` (empty: the current one). True when
// the program was started; the new process runs on by itself.
bool SpawnProcess(const std::string& program, const std::vector<std::string>& args,
                  const std::string& workingDir = {});

}  // namespace os

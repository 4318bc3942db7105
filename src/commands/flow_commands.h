#pragma once
// The flow-control commands: jumps, calls, IF blocks, loops, waits and script threads.

// Binds slots 11, 43..49, 53, 56..59, 77, 93..95 and 102.
void BindFlowCommands();

#pragma once
// The command loop of a running thread. Every command of a loaded script has a step: the
// executor that runs it, the handler of its slot and, for the commands that prepare
// themselves, their plan. A step starts with the executor that plans the command at its first
// run; the slot's planner (if any) then puts in an executor of its own, else the step calls
// the slot's handler from then on.

#include <cstdint>

#include "script/command_handlers.h"

struct CommandPlan;  // defined by the commands that make plans
struct CommandStep;
struct ExecContext;
struct ObjectNode;

// Runs the command of `step`, which the loop has made the running command (the context's
// index already names the next one); the result is a handler's: 0 go on, non-zero yield.
// `runs` is how many commands after it the command may run itself before it must leave them
// to the loop (run_next.h).
using CommandExecutor = int8_t (*)(ExecContext& context, CommandStep& step, uint32_t runs);

struct CommandStep {
    CommandExecutor mRun = nullptr;
    CommandHandler mHandler = nullptr;
    CommandPlan* mPlan = nullptr;
    uint8_t mSlot = 0;
};

// Chooses the executor of a step at its first run: it may set `mRun` and `mPlan`, and must
// report nothing (a command it cannot prepare keeps its handler, which reports as always).
using CommandPlanner = void (*)(ExecContext& context, CommandStep& step);
void SetCommandPlanner(uint32_t slot, CommandPlanner planner);

// The executor that calls the slot's handler, the one every step starts with, and the one of
// the step after a script's last command (reached only by a command that runs the next one
// itself, run_next.h; it reports 901050 as the loop does).
int8_t RunHandler(ExecContext& context, CommandStep& step, uint32_t runs);
int8_t PlanAndRun(ExecContext& context, CommandStep& step, uint32_t runs);
int8_t PastLastCommand(ExecContext& context, CommandStep& step, uint32_t runs);

// A fatal report, or a quit signal: a thread that never yields ends its turn after the command
// in progress (a save being written is written whole), and no other thread runs.
bool StopRequested();

// Runs the thread's commands one after another until one yields, a stop is requested or the
// debugger's hook keeps the command from running. A thread that runs past its script's last
// command stops with 901050, a command index beyond it is damaged data (901040); both are
// reported with the location of the command that led there.
void RunCommands(ObjectNode& thread, ExecContext& context);

// One command of the current context, as the loop runs it (for tests); the handler's result.
int8_t StepCommand();

#pragma once
// The ordered start-up of every subsystem. 0: run; non-zero: stop (shutdown follows).

#include <cstdint>

struct EngineOptions;

int8_t InitEngine(const EngineOptions& options);

// Why the start-up stopped, for the exit code: a stop after a report or a failure is an error,
// the special start modes and a running copy end normally.
enum class StartStop : uint8_t { None, Normal, Error };
StartStop LastStartStop();

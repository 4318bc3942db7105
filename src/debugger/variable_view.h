#pragma once
// The variables of a frame as the front end's scopes: the call's parameters (and what the
// last call made from the frame returned), the script-local variables of the frame's script,
// the global variables and the system variables. An array is expanded on demand, one dimension
// at a time, in pages the front end asks for; texts are shown as UTF-8 (they are Shift-JIS in
// the engine). References live until the engine goes on.

#include <string>

#include "debugger/protocol_message.h"
#include "debugger/watch_evaluation.h"

Json ScopesBody(const Json& arguments);
Json VariablesBody(const Json& arguments);
Json SetVariableBody(const Json& arguments);
Json EvaluateBody(const Json& arguments);
// Forgets every reference (the engine goes on).
void ForgetVariableReferences();

// A value as the front end shows it: a number, or a text in quotes with escapes.
std::string ShowValue(const WatchValue& value);

#pragma once
// The running command as seen by the handlers that read their argument records themselves
// (the jumps, the blocks and loops, LET and the declarations), and the writes of results into
// a command's target variable.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "script/argument_fetch.h"
#include "script/script_image.h"

struct ExecContext;

// The argument records of the running command (empty outside a command).
std::span<const ArgumentRecord> CurrentRecords();

// A record's expression bytes; false after 901040 (the record points outside the script).
bool RecordBytes(const ArgumentRecord& record, std::span<const uint8_t>& out);
// Evaluations of a record by its expression type; false after a report.
bool EvalRecordInt(const ArgumentRecord& record, int64_t& out);
bool EvalRecordReal(const ArgumentRecord& record, double& out);
bool EvalRecordRealStrict(const ArgumentRecord& record, double& out);
// Evaluated as a text in mode 3 (label names) or by the record's type (values).
bool EvalRecordLabelName(const ArgumentRecord& record, std::string& out);
bool EvalRecordString(const ArgumentRecord& record, std::string& out);

// The source line of command `index` of the context's script (0 outside it).
int32_t CommandLine(const ExecContext& context, int32_t index);

// The value type of a variable (0 when it has no entry).
uint8_t VariableType(uint32_t variable);
// Writes into a target: a number (converted for a real target; 101140 for a string target),
// or the empty value of the target's type (0, 0.0, the empty text).
void WriteNumberTarget(const ArgumentTarget& target, int64_t value);
void WriteEmptyTarget(const ArgumentTarget& target);

// Reports that the running command's records are not what its slot needs (901040 naming the
// script) and returns -1.
int8_t DamagedCommand();
// Moves the context to script n: loads and attaches it when it is not the current one.
// False after the load failed (reported).
bool SwitchScript(ExecContext& context, uint32_t scriptNumber);
